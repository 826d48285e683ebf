/*
 * Holds the input manager's shared pointers and replaces or deletes the one instance it owns.
 */
#include "framework/InputManager.h"

namespace KRN {

InputManager* InputManager::instance = nullptr;
InputFrameObserver* InputManager::frameObserver = nullptr;
InputFrameSource* InputManager::frameSource = nullptr;

void InputManager::DeleteInstance() {
    delete instance;
    instance = nullptr;
}

void InputManager::SetInstance(InputManager* replacement) {
    // Installing the current instance again must not delete it.
    if (replacement != instance) {
        delete instance;
        instance = replacement;
    }
}

}  // namespace KRN
