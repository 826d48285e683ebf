/*
 * Creates the shared event manager on first request; after DeleteInstance the next request makes a
 * new one, which needs Initialize again.
 */
#include "framework/EventManager.h"

#include "framework/EventManagerImplementation.h"

namespace KRN {

EventManager* EventManager::instance = nullptr;

EventManager* EventManager::GetInstance() {
    if (instance == nullptr) {
        instance = new KRN_IMPLEMENTATION::EventManager();
    }
    return instance;
}

void EventManager::DeleteInstance() {
    delete instance;
    instance = nullptr;
}

}  // namespace KRN
