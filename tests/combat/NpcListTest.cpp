/*
 * Checks that the indexed search of an NpcList gives the same controllers, in the same order, as a
 * plain walk over its slots. Random scenes are built, indexed once and then altered without a new
 * refresh, so outdated index data would show up as a difference between the two answers. A smaller
 * case pins down how adding, removing and compacting treat a controller that is added more than
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "entities/Character.h"
#include "framework/Random.h"
#include "gameplay/World.h"

namespace {

// Every controller a walk of the whole list finds within `radius` of `centre`, in list order.
std::vector<NPC*> WalkAll(const NpcList& list, KRN::Point centre, float radius) {
    std::vector<NPC*> found;
    for (size_t slot = 0; slot < list.Size(); ++slot) {
        NPC* npc = list.At(slot);
        if (npc != nullptr && npc->GetCharacter() != nullptr &&
            (npc->GetCharacter()->GetPosition() - centre).Length() <= radius) {
            found.push_back(npc);
        }
    }
    return found;
}

// The callback measures the distance again, so ForEachNear may also offer controllers outside the
// circle; one that it misses, repeats or gives out of order still spoils the comparison with
// WalkAll.
std::vector<NPC*> Search(NpcList& list, KRN::Point centre, float radius) {
    std::vector<NPC*> found;
    list.ForEachNear(centre, radius, [&](NPC& npc) {
        if ((npc.GetCharacter()->GetPosition() - centre).Length() <= radius) {
            found.push_back(&npc);
        }
    });
    return found;
}

// For a Next() from 0 to kMax the result runs from -span / 10 to 9/10 of span, so negative
// positions are covered too: a span of 600 gives -60 to 540.
float Coordinate(float span) {
    return static_cast<float>(KRN::Random::Next()) / KRN::Random::kMax * span - span / 10.0f;
}

class NpcListTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (NPC* npc : owned) {
            delete npc;
        }
        World::GetInstance()->Clear();
    }
    // Does not add the controller to the list; callers do that. The fixture, not the list, owns
    // it, so it stays valid after a Remove or Clear.
    NPC* MakeAt(NpcList& list, KRN::Point position) {
        auto* character = new Character();
        character->SetCollisionLayer(nullptr);
        character->SetPosition(position);
        auto* npc = new NPC(character, &list);
        character->Release();
        owned.push_back(npc);
        return npc;
    }
    std::vector<NPC*> owned;
};

TEST_F(NpcListTest, ASearchFindsExactlyWhatAWalkOfTheWholeListFinds) {
    KRN::Random::Seed(77);
    for (int scene = 0; scene < 60; ++scene) {
        SCOPED_TRACE(scene);
        NpcList list;
        const float span = scene % 3 == 0 ? 600.0f : scene % 3 == 1 ? 9000.0f : 200000.0f;
        const int count = 1 + KRN::Random::Next() % 300;
        for (int i = 0; i < count; ++i) {
            list.Append(MakeAt(list, {Coordinate(span), Coordinate(span)}));
        }
        list.RefreshIndex();
        // Between refreshes: some move (and say so), some arrive, some leave.
        for (int change = 0; change < 20; ++change) {
            // A slot emptied by an earlier Remove can be drawn, hence the null check before the
            // move.
            NPC* npc = list.At(static_cast<size_t>(KRN::Random::Next()) % list.Size());
            switch (KRN::Random::Next() % 3) {
                case 0:
                    if (npc != nullptr) {
                        npc->PlaceCharacter({Coordinate(span), Coordinate(span)});
                    }
                    break;
                case 1:
                    list.Append(MakeAt(list, {Coordinate(span), Coordinate(span)}));
                    break;
                default:
                    list.Remove(npc);
                    break;
            }
        }
        for (int query = 0; query < 40; ++query) {
            // Centres run from -0.12 to 1.08 of span, a little past the area that holds the
            // characters.
            const KRN::Point centre{Coordinate(span * 1.2f), Coordinate(span * 1.2f)};
            const float radius = static_cast<float>(KRN::Random::Next() % 1100);
            ASSERT_EQ(Search(list, centre, radius), WalkAll(list, centre, radius));
        }
        // A list compacted since its refresh still answers right (walking all of it).
        list.Compact();
        const KRN::Point centre{Coordinate(span), Coordinate(span)};
        ASSERT_EQ(Search(list, centre, 500.0f), WalkAll(list, centre, 500.0f));
        list.Clear();
    }
}

TEST_F(NpcListTest, AControllerIsListedOnce) {
    NpcList list;
    NPC* npc = MakeAt(list, {10.0f, 10.0f});
    list.Append(npc);
    list.Append(npc);
    EXPECT_EQ(list.Size(), 1u);
    list.Remove(npc);
    EXPECT_EQ(list.At(0), nullptr);
    EXPECT_FALSE(list.Contains(npc));
    // Whether this fills slot 0 again or takes a new one, Compact must leave a single entry.
    list.Append(npc);
    list.Compact();
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(list.Contains(npc));
}

}  // namespace
