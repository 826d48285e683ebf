/*
 * Stores the point under the message id that requests a health kit.
 */
#include "gameplay/CreateHealthPickupMsg.h"

#include "entities/GameMessageIds.h"

CreateHealthPickupMsg::CreateHealthPickupMsg(KRN::Point position)
    : KRN::Message(GameMessageId::CreateHealthPickup), position(position) {}
