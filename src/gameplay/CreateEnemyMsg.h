#pragma once

#include "framework/Message.h"

class NPC;

// Asks the gameplay state to put an enemy (back) into the world: its character goes into the
// characters bucket, armed with its class's weapon if it has none, and its controller into
// the list of controllers in play (once). The controller belongs to its respawn record.
class CreateEnemyMsg : public KRN::Message {
public:
    // Makes the controller's character an enemy.
    explicit CreateEnemyMsg(NPC* npc);

    NPC* GetNpc() const { return npc; }

private:
    NPC* npc;
};
