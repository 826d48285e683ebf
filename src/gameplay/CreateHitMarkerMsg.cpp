/*
 * Stores the number, place, drift angle and colour unchanged under the hit marker's message id.
 */
#include "gameplay/CreateHitMarkerMsg.h"

#include "entities/GameMessageIds.h"

CreateHitMarkerMsg::CreateHitMarkerMsg(int amount, KRN::Point position, float angle, KRN::Color color)
    : KRN::Message(GameMessageId::CreateHitMarker),
      amount(amount),
      angle(angle),
      position(position),
      color(color) {}
