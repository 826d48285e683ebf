/*
 * Deletes the controller with the message unless TakeNpc has emptied the pointer first; a second
 * TakeNpc returns null.
 */
#include "gameplay/CreateNPCMsg.h"

#include "actors/NPC.h"
#include "entities/GameMessageIds.h"

CreateNPCMsg::CreateNPCMsg(NPC* npc) : KRN::Message(GameMessageId::CreateNpc), npc(npc) {}

CreateNPCMsg::~CreateNPCMsg() {
    delete npc;
}

NPC* CreateNPCMsg::TakeNpc() const {
    NPC* taken = npc;
    npc = nullptr;
    return taken;
}
