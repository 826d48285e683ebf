/*
 * Holds the shared graphics manager pointer and deletes the old object on replacement, except when
 * the same object is installed again.
 */
#include "framework/GraphicsManager.h"

namespace KRN {

GraphicsManager* GraphicsManager::instance = nullptr;

void GraphicsManager::DeleteInstance() {
    delete instance;
    instance = nullptr;
}

void GraphicsManager::SetInstance(GraphicsManager* replacement) {
    if (replacement != instance) {
        delete instance;
        instance = replacement;
    }
}

}  // namespace KRN
