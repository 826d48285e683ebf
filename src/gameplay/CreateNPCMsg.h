#pragma once

#include "framework/Message.h"

class NPC;

// Asks the gameplay state to put a friendly computer character into play: its character
// goes into the characters bucket and its controller into the list of controllers in play.
// The message owns the controller until the gameplay state takes it; a message never handled
// (the game ended first) deletes it.
class CreateNPCMsg : public KRN::Message {
public:
    explicit CreateNPCMsg(NPC* npc);
    ~CreateNPCMsg() override;
    CreateNPCMsg(const CreateNPCMsg&) = delete;
    CreateNPCMsg& operator=(const CreateNPCMsg&) = delete;

    NPC* GetNpc() const { return npc; }
    // Hands the controller over; the message no longer deletes it.
    NPC* TakeNpc() const;

private:
    // Handling a delivered message hands the controller over, and delivered messages are
    // read-only.
    mutable NPC* npc;
};
