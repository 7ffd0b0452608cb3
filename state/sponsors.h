#pragma once
// Sponsor contracts of the club: the shirt sponsor of the season and the
// advertising boards, their daily offers, amounts and letters.
#include <cstdint>
#include <string>
#include <string_view>

class TGlobal;
class TBilanzen;

inline constexpr int kShirtSponsors = 5;
inline constexpr int kBoardSponsors = 11;
inline constexpr int kBoardPositions = 8;  // contracts running at most at a time
inline constexpr int kLetterLength = 255;  // characters of an offer letter kept

// Ends every running board contract whose end day is today: the record is
// cleared whole. Called once at the full time of every match.
void ExpireBoardContracts(TGlobal& g);

// Once per match day (OffersResetDay): 3 shirt and 4 board offers, and no
// sponsor counts as declined any more. The same day again changes nothing.
void RenewSponsorOffers(TGlobal& g);

// The factor of the offer amounts: 10 on match days 1..3, 21 - table position
// on days 4..38; on other days rankFactor keeps its value.
void UpdateRankFactor(const TGlobal& g, int& rankFactor);
// A shirt offer for the rest of the season; draws Random(30).
int32_t ShirtSponsorAmount(const TGlobal& g, int& rankFactor);
// A board offer for a contract ending at endMatchDay; draws Random(30).
int32_t BoardSponsorAmount(const TGlobal& g, int endMatchDay, int& rankFactor);

// Whether a request for an offer is refused now: a shirt sponsor is signed,
// fewer than 4 match days are left or no offer is left today; for boards, all
// positions are let instead of the signed sponsor.
bool ShirtOfferRefused(const TGlobal& g);
bool BoardOfferRefused(const TGlobal& g);
// Board contracts running.
int RunningBoards(const TGlobal& g);
// The shirt sponsor signed this season (the highest number), 0 for none.
int SignedShirtSponsor(const TGlobal& g);

// The sponsor to offer: up to 100 draws for one that is neither signed nor
// declined today, then a draw among those; 0 when there is none. A board
// pick sets the free record's end day: 4 to 15 match days on, at most 38.
int PickShirtSponsor(const TGlobal& g);
int PickBoardSponsor(TGlobal& g);

// Signing pays the offer's Amount at once: cash, the advertising total and
// an earnings line ("Main Sponsor," / "Borders,"). A sponsor already signed
// is refused (false, nothing changed).
bool AcceptShirtSponsor(TGlobal& g, TBilanzen& book, int sponsor);
bool AcceptBoardSponsor(TGlobal& g, TBilanzen& book, int sponsor);
// Marks the sponsor declined today and uses up one of the day's offers.
void DeclineShirtSponsor(TGlobal& g, int sponsor);
void DeclineBoardSponsor(TGlobal& g, int sponsor);

// An offer letter taken as one text of at most 255 characters, its first
// capital X replaced by the amount (with thousands separators), then its
// first capital Y by the match days the contract runs.
std::string FillOfferLetter(std::string_view letter, int32_t amount, int days);
// Match days an offer runs: shirts to the season's end, boards to their end day.
int ShirtOfferDays(const TGlobal& g);
int BoardOfferDays(const TGlobal& g, int sponsor);
// "Contract for 3 more weeks" of a board with weeks left.
std::string BoardHint(int weeks);
