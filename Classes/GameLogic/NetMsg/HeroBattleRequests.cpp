// Builders of the hero (type 4) and battle (type 6) requests.
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {
namespace GameNet {

namespace {
// The payload is the 64-bit hero id alone. The writer callback captures the parameters by
// reference, here and wherever [&] is used below, so BuildNetRequest has to run it before the
// builder returns; a callback kept for later would read dead variables.
SNetRequest heroOnly(uint8_t id, uint64_t heroId) {
    return BuildNetRequest(NMT_GS_HERO, id, [&](CPayloadWriter& w) { w.u64(heroId); });
}
// The id goes first and the byte second, nine bytes in all. A message that wants the byte first,
// such as NGH_HERO_MOVE, cannot use this helper.
SNetRequest heroAndByte(uint8_t id, uint64_t heroId, uint8_t value) {
    return BuildNetRequest(NMT_GS_HERO, id, [&](CPayloadWriter& w) { w.u64(heroId).u8(value); });
}
SNetRequest battle(uint8_t id) { return MakeNetRequest(NMT_GS_BATTLE, id); }
SNetRequest battleByte(uint8_t id, uint8_t value) {
    return BuildNetRequest(NMT_GS_BATTLE, id, [&](CPayloadWriter& w) { w.u8(value); });
}
// The bytes go out in argument order. Swapped arguments still compile, so check each caller
// against the field order of its message.
SNetRequest battleTwoBytes(uint8_t id, uint8_t first, uint8_t second) {
    return BuildNetRequest(NMT_GS_BATTLE, id, [&](CPayloadWriter& w) { w.u8(first).u8(second); });
}
SNetRequest battleU32(uint8_t id, uint32_t value) {
    return BuildNetRequest(NMT_GS_BATTLE, id, [&](CPayloadWriter& w) { w.u32(value); });
}
uint8_t flag(bool b) { return b ? 1 : 0; }
}  // namespace

SNetRequest Build_NGH_HERO_EVOLUTION(uint64_t heroId) { return heroOnly(NGH_HERO_EVOLUTION, heroId); }
SNetRequest Build_NGH_HERO_ENHANCE(uint64_t heroId, bool tenLevels) {
    return heroAndByte(NGH_HERO_ENHANCE, heroId, flag(tenLevels));
}
SNetRequest Build_NGH_GS_HERO_SKILLLEVELUP(uint64_t heroId, uint8_t skillPosition) {
    return heroAndByte(NGH_GS_HERO_SKILLLEVELUP, heroId, skillPosition);
}
// Position before hero id, the reverse of heroAndByte, which is why the payload is written out
// here.
SNetRequest Build_NGH_HERO_MOVE(uint8_t deckPosition, uint64_t heroId) {
    return BuildNetRequest(NMT_GS_HERO, NGH_HERO_MOVE, [&](CPayloadWriter& w) { w.u8(deckPosition).u64(heroId); });
}
SNetRequest Build_NGH_HERO_BREAK(uint64_t heroId) { return heroOnly(NGH_HERO_BREAK, heroId); }
SNetRequest Build_NGH_GS_HERO_MAKE(uint16_t heroBaseId) {
    return BuildNetRequest(NMT_GS_HERO, NGH_GS_HERO_MAKE, [&](CPayloadWriter& w) { w.u16(heroBaseId); });
}
SNetRequest Build_NGH_GS_HERO_ShengGe(uint64_t heroId, bool allSteps) {
    return heroAndByte(NGH_GS_HERO_ShengGe, heroId, flag(allSteps));
}
SNetRequest Build_NGH_GS_Equip_AllEhance(uint64_t heroId) { return heroOnly(NGH_GS_Equip_AllEhance, heroId); }
// The count leads although the list is the last parameter, then come formed and fateId. Three
// heroes give 1 + 1 + 2 + 24 = 28 bytes; an empty list is accepted and sends a count of 0 with no
// ids.
SNetRequest Build_NGH_GS_HERO_YF(uint8_t formed, uint16_t fateId, const std::vector<uint64_t>& heroIds) {
    // The count has only eight bits. Without this test a list of 256 ids would be cast to a count
    // of 0 while 256 ids still followed it, so the reader would lose its place in the payload.
    if (heroIds.size() > kMaxCount8) return RefuseTooManyEntries(NMT_GS_HERO, NGH_GS_HERO_YF, heroIds.size());
    return BuildNetRequest(NMT_GS_HERO, NGH_GS_HERO_YF, [&](CPayloadWriter& w) {
        w.u8(static_cast<uint8_t>(heroIds.size())).u8(formed).u16(fateId);
        for (uint64_t id : heroIds) w.u64(id);
    });
}

SNetRequest Build_NET_GS_BATTLE_ENTER(uint32_t missionId) { return battleU32(NET_GS_BATTLE_ENTER, missionId); }
// The stars are sent as given even when won is false; the builder does not tie the two together,
// so the caller decides what a lost battle reports.
SNetRequest Build_NET_GS_BATTLE_RESULT(uint32_t missionId, bool won, uint8_t stars) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_RESULT,
                           [&](CPayloadWriter& w) { w.u32(missionId).u8(flag(won)).u8(stars); });
}
SNetRequest Build_NET_GS_BATTLE_ACTIVITY_ENTER(uint32_t missionId, uint16_t activityId) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_ACTIVITY_ENTER,
                           [&](CPayloadWriter& w) { w.u32(missionId).u16(activityId); });
}
SNetRequest Build_NET_GS_BATTLE_ACTIVITY_RESULT(uint32_t missionId, uint16_t activityId, bool won) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_ACTIVITY_RESULT,
                           [&](CPayloadWriter& w) { w.u32(missionId).u16(activityId).u8(flag(won)); });
}
SNetRequest Build_NET_GS_BATTLE_WIZARD_ENTER() { return battle(NET_GS_BATTLE_WIZARD_ENTER); }
// The array type fixes the number of values at ten, so no count is sent: 1 + 1 + 10 * 4 = 42
// bytes. Changing the array's size changes the wire format.
SNetRequest Build_NET_GS_BATTLE_WIZARD_SETTLEMENT(bool won, uint8_t value, const std::array<uint32_t, 10>& raceValues) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_WIZARD_SETTLEMENT, [&](CPayloadWriter& w) {
        w.u8(flag(won)).u8(value);
        for (uint32_t v : raceValues) w.u32(v);
    });
}
SNetRequest Build_NET_GS_BATTLE_PVP_ENTER(uint64_t opponentRoleId) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_PVP_ENTER, [&](CPayloadWriter& w) { w.u64(opponentRoleId); });
}
// The result flag comes first here, so the opponent id starts one byte later than in the enter
// request.
SNetRequest Build_NET_GS_BATTLE_PVP_RESULT(bool won, uint64_t opponentRoleId) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_PVP_RESULT,
                           [&](CPayloadWriter& w) { w.u8(flag(won)).u64(opponentRoleId); });
}
SNetRequest Build_NET_GS_BATTLE_SWEEP(uint8_t runs, uint32_t missionId) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_SWEEP, [&](CPayloadWriter& w) { w.u8(runs).u32(missionId); });
}
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_CHALLEGE() { return battle(NET_GS_BATTLE_WORLDBOSS_CHALLEGE); }
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_HURT(uint32_t damage) {
    return battleU32(NET_GS_BATTLE_WORLDBOSS_HURT, damage);
}
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_OVER(uint32_t damage) {
    return battleU32(NET_GS_BATTLE_WORLDBOSS_OVER, damage);
}
SNetRequest Build_NET_GS_BATTLE_PK_ENTER() { return battle(NET_GS_BATTLE_PK_ENTER); }
// NET_GS_BATTLE_PK_ANSWER carries several payload forms. This one starts with 1: a right answer
// sends 1, 1 and a wrong one 1, 0.
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER(bool right) {
    return battleTwoBytes(NET_GS_BATTLE_PK_ANSWER, 1, flag(right));
}
// The form with a leading 2 has nothing after it.
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Take() { return battleByte(NET_GS_BATTLE_PK_ANSWER, 2); }
// Leading 3, then two 16-bit values, five bytes in all, which is why it cannot go through
// battleTwoBytes.
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Question(uint16_t questionType, uint16_t questionRow) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_PK_ANSWER,
                           [&](CPayloadWriter& w) { w.u8(3).u16(questionType).u16(questionRow); });
}
// The leading byte is the caller's result instead of a fixed number, so the value passed here
// stands in the place where the other forms put 1, 2 or 3.
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Robot(uint8_t result, uint8_t rightAnswers) {
    return battleTwoBytes(NET_GS_BATTLE_PK_ANSWER, result, rightAnswers);
}
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_ENTER(uint8_t floor, uint8_t task) {
    return battleTwoBytes(NET_GS_BATTLE_ADVENTURE_ENTER, floor, task);
}
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_BATTLEVALUE(uint8_t starsSpent, uint8_t buffKind) {
    return battleTwoBytes(NET_GS_BATTLE_ADVENTURE_BATTLEVALUE, starsSpent, buffKind);
}
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_OVER(uint8_t floor, uint8_t task, uint8_t stars) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_ADVENTURE_OVER,
                           [&](CPayloadWriter& w) { w.u8(floor).u8(task).u8(stars); });
}
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_SWEEP() { return battle(NET_GS_BATTLE_ADVENTURE_SWEEP); }
SNetRequest Build_NET_GS_BATTLE_QTE_DROP(uint32_t gold, uint16_t boxes) {
    return BuildNetRequest(NMT_GS_BATTLE, NET_GS_BATTLE_QTE_DROP, [&](CPayloadWriter& w) { w.u32(gold).u16(boxes); });
}
SNetRequest Build_NET_GS_BATTLE_TREASURY_ATTACK(uint8_t treasureBoxId) {
    return battleByte(NET_GS_BATTLE_TREASURY_ATTACK, treasureBoxId);
}
SNetRequest Build_NET_GS_BATTLE_TREASURY_OCCUPY(uint8_t treasureBoxId, bool won) {
    return battleTwoBytes(NET_GS_BATTLE_TREASURY_OCCUPY, treasureBoxId, flag(won));
}
// The payload is a constant byte of 1 in both this request and the result, so neither carries an
// outcome.
SNetRequest Build_NET_GS_BATTLE_FestivalLimt_ENTER() { return battleByte(NET_GS_BATTLE_FestivalLimt_ENTER, 1); }
SNetRequest Build_NET_GS_BATTLE_FestivalLimt_RESULT() { return battleByte(NET_GS_BATTLE_FestivalLimt_RESULT, 1); }

}  // namespace GameNet
}  // namespace Dunmarrow
