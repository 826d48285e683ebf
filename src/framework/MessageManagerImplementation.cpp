#include "framework/MessageManagerImplementation.h"

namespace KRN::KRN_IMPLEMENTATION {

bool MessageManager::Initialize(ProcessFunction function) {
    if (state == State::Running || function == nullptr) {
        return false;
    }
    processFunction = function;
    state = State::Running;
    return true;
}

bool MessageManager::Update() {
    if (state != State::Running) {
        return false;
    }
    // The message leaves the queue before it is processed, so the processing function may
    // queue more (they are handled in this same call), clear the queue or even terminate the
    // manager without the message in hand being deleted twice.
    while (state == State::Running && !queue.empty()) {
        std::unique_ptr<Message> message = std::move(queue.front());
        queue.pop_front();
        processFunction(*message);
    }
    return true;
}

MessageManager::~MessageManager() {
    state = State::Terminated;
    DiscardQueue();
}

void MessageManager::DiscardQueue() {
    while (!queue.empty()) {
        std::unique_ptr<Message> message = std::move(queue.front());
        queue.pop_front();
    }
}

bool MessageManager::Terminate() {
    if (state != State::Running) {
        return false;
    }
    // Stopped first, so messages that destructors try to queue meanwhile are refused.
    state = State::Terminated;
    processFunction = nullptr;
    DiscardQueue();
    return true;
}

bool MessageManager::QueueMessage(Message* message) {
    if (state != State::Running || message == nullptr) {
        return false;
    }
    queue.emplace_back(message);
    return true;
}

bool MessageManager::SendMessageNow(const Message* message) {
    if (state != State::Running || message == nullptr) {
        return false;
    }
    processFunction(*message);
    return true;
}

bool MessageManager::ClearMessages() {
    if (state != State::Running) {
        return false;
    }
    DiscardQueue();
    return true;
}

}  // namespace KRN::KRN_IMPLEMENTATION
