/*
 * Creates the one message manager on first request and deletes it on demand.
 */
#include "framework/MessageManager.h"

#include "framework/MessageManagerImplementation.h"

namespace KRN {

MessageManager* MessageManager::instance = nullptr;

MessageManager* MessageManager::GetInstance() {
    if (instance == nullptr) {
        instance = new KRN_IMPLEMENTATION::MessageManager();
    }
    return instance;
}

void MessageManager::DeleteInstance() {
    delete instance;
    // The next GetInstance makes a new manager, which needs Initialize again.
    instance = nullptr;
}

}  // namespace KRN
