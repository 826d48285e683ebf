/*
 * Marks the character as an enemy at construction, before the message is handled, and keeps a
 * plain pointer.
 */
#include "gameplay/CreateEnemyMsg.h"

#include "actors/NPC.h"
#include "entities/Character.h"
#include "entities/GameMessageIds.h"

CreateEnemyMsg::CreateEnemyMsg(NPC* npc) : KRN::Message(GameMessageId::CreateEnemy), npc(npc) {
    if (npc != nullptr && npc->GetCharacter() != nullptr) {
        npc->GetCharacter()->SetIsEnemy(true);
    }
}
