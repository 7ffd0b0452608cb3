#pragma once
// The match prediction and the betting quote of the current match day, shared
// by the stadium's magazine and the desk's bets page.
#include <cstdint>
#include <string>
#include <string_view>

class TGlobal;

// The day's prediction and quote into the game state, at most once per match
// day (PredictionDay): the club's pairing from FindFixture, PredictedResult,
// Tendency, QuoteHome 20 and QuoteAway 20 - 2 x (the club's goals) + 3 x (the
// other side's). When the day's prediction is already made, no new draws: a
// standing quote is kept without any look-up, and one that is gone (0, or the
// desk's request marker -1) comes back from the stored prediction. Without a
// pairing of the club nothing changes but a request marker, which becomes 0.
// True when the day's quote can be bet on afterwards. Throws what FindFixture
// throws.
bool UpdateBetQuote(TGlobal& g);

// Whether the quote can be bet on (QuoteHome above 0).
bool QuoteValid(const TGlobal& g);
// Stake + Stake x QuoteAway div QuoteHome, product first, truncating; the
// stake alone while there is no valid quote.
int32_t PossibleWin(int32_t stake, int16_t quoteHome, int16_t quoteAway);

// Predicted goals of a pairing: 6 home tries against Random(140), then 5 away
// tries against Random(200), each goal 15 points harder; the club's side plays
// with TeamStrength and FormationBonus more tries and sets OwnPower and
// OpponentPower. A draw goes to one side by Random(2). Teams outside records
// 1..20 play with record 20's strength. Returns "h : a".
std::string PredictResult(TGlobal& g, std::string_view home, std::string_view away, int& h,
                          int& a);

// 1 the club wins, 2 draw, 3 the club loses; a home that is not the club
// means the club plays away.
int16_t ResultTendency(const TGlobal& g, std::string_view home, int h, int a);
