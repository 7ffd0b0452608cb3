#pragma once
// The game's records, byte for byte as SAVE.DAT, the cup files and the
// results files store them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/binary.h"

struct TTeamRecord {
  PStr<15> Name;
  Int16 Games;  // match day of the team's last league match
  Int16 Strength;
  int8_t GoalDiff;
  uint8_t Points;
  uint8_t Reserved1;  // zeroed at each season reset
  uint8_t CrestNumber;
  uint8_t Reserved2;
  uint8_t TeamNumber;  // number by which the fixture files name the club
};
static_assert(sizeof(TTeamRecord) == 26);

struct TFixture {
  PStr<15> Home;
  PStr<15> Away;
  PStr<5> Result;  // "2 : 1" when played, "  :  " (or empty) when not
};
static_assert(sizeof(TFixture) == 38);

struct TPlayerInfo {
  PStr<12> Name;
  char Position;  // 'T' goalkeeper, 'V' defence, 'M' midfield, 'S' attack
  uint8_t PictureVariant;
  Int16 QualityClass;  // 0..9
  uint8_t InLineup;
  uint8_t InSquad;
};
static_assert(sizeof(TPlayerInfo) == 19);

struct TPlayerStatus {
  uint8_t Motivation;
  uint8_t Technique;
  uint8_t Condition;
  int8_t Yellows;
  uint8_t Suspension;
  int8_t InjuryWeeks;
  int8_t RedBan;
  Int16 Knock;
  uint8_t KnockCounter;
  uint8_t Form;
  Int16 ContractEnd;  // 38 * Season + match day
  uint8_t Goals;
  uint8_t MatchYellow;
  uint8_t SubstitutedOut;
  Int32 Value;  // value per match day, paid as salary
  uint8_t Age;
  uint8_t CareerEnding;
  uint8_t Reserved;
};
static_assert(sizeof(TPlayerStatus) == 23);

struct TSponsorOffer {
  Int32 Amount;
  uint8_t Accepted;
  uint8_t DeclinedToday;
  Int16 EndMatchDay;
};
static_assert(sizeof(TSponsorOffer) == 8);

struct TStaffSlot {
  uint8_t Hired;
  Int32 Wage;
};
static_assert(sizeof(TStaffSlot) == 5);

struct TStaffChoice {
  Int16 Choice;  // 0 none
  uint8_t Hired;
  Int32 Wage;
};
static_assert(sizeof(TStaffChoice) == 7);

struct TArticle {
  uint8_t Id;  // line of the article in its name and price files
  Int16 Stock;
  Int16 Price;
  Int16 Sold;
};
static_assert(sizeof(TArticle) == 7);

// The current cup round; also the whole content of a cup file.
struct TCupRecord {
  Arr<TFixture, 1, 16> Pairings;
  uint8_t PairCount;
  uint8_t Kind;   // 1..8
  uint8_t Round;  // from 1
  uint8_t RoundCode;  // low four bits: round digit of the file names; bit 7: final
  uint8_t FirstListIndex;
  uint8_t IsFinal;
  uint8_t CupDay;
  Arr<PStr<15>, 1, 16> Winners;
  uint8_t Valid;
  uint8_t RoundPlayed;
  uint8_t ClubOut;
};
static_assert(sizeof(TCupRecord) == 874);

// Indices of CategoryTotals.
enum Category : int {
  CatFanShop = 1,        // F
  CatFood = 2,           // G
  CatVip = 3,            // V
  CatSeasonTickets = 4,  // Z
  CatReducedSeats = 5,   // Z
  CatFamilySection = 6,  // Z
  CatPremierClass = 7,   // Z
  CatExecutiveSeats = 8, // Z
  CatAdvertising = 9,    // W
  CatMedia = 10,         // M
  CatPracticeMatch = 11, // f
  CatTransferIncome = 12,  // T
  CatCupIncome = 13,     // D
  CatBetting = 14,       // E
  CatStadium = 15,       // S
  CatTeamCosts = 16,     // m
  CatPersonnel = 17,     // p
  CatBitsAndPieces = 18, // n
  CatFoodCosts = 19,     // g
  CatFanShopCosts = 20,  // a
  CatPlayerPurchase = 21 // s
};
// The letters of the categories in index order (index 1 is CategoryLetters[0]).
inline constexpr char CategoryLetters[22] = "FGVZZZZZWMfTDESmpngas";

// Bounds of the values the game writes that the loader's table of ranges
// (records.cpp) and the producers share.
inline constexpr int32_t kFullGround = 32000;         // most spectators of a crowd
inline constexpr int32_t kMostFoodStandExtra = 7000;  // customers all three food-stand staff add
inline constexpr int32_t kMostSeasonTicketBuyers = 99 * 30;
inline constexpr int16_t kMostVipGuests = 200;
inline constexpr int32_t kMostStake = 99999;          // five digits
inline constexpr int32_t kMostSlotWage = 1500;        // a stand's third staff slot
inline constexpr int kMostTransfersPerDay = 2;
inline constexpr int kMostListOpeningsPerDay = 3;     // transfer lists opened a day
inline constexpr int kLastMatchDay = 38;              // a calendar line's match day is 0..38
inline constexpr int kMostSkill = 100;                // a player's motivation, technique, condition
inline constexpr int kMostForm = 100;                 // form in percent
inline constexpr int32_t kMostPlayerValue = 100000;   // the best class's base value at full form
inline constexpr int kLeastInjuryDays = 2;            // a straight red card or an injury
inline constexpr int kMostInjuryDays = 4;
inline constexpr int kRedBanDays = 2;                 // after a second yellow card in a match
inline constexpr int kSuspensionDays = 2;             // after the fifth yellow card
inline constexpr int kKnockDays = 2;                  // until a knock heals
inline constexpr int kWeekUnits = 10;                 // training units of a week
// The team's values are line-up skill sums div 11; a line-up of every player
// would reach this.
inline constexpr int kMostTeamValue = 106 * kMostSkill / 11;
// The bet quote: kQuoteBase to kQuoteBase - 2 x the club's predicted goals +
// 3 x the opponent's, the goals read back from a result of five characters.
inline constexpr int kQuoteBase = 20;
inline constexpr int kMostResultGoals = 999;          // "0:999"
// A home day takes the lounge's guests, 2,500 reduced seats and the season
// ticket holders off the crowd; with a small crowd that leaves it below 0.
inline constexpr int32_t kLeastAttendance = -(kMostVipGuests + 2500 + kMostSeasonTicketBuyers);

// The saved part of the game state: SAVE.DAT, 7930 bytes.
struct TSavedPart {
  Arr<TTeamRecord, 1, 56> Teams;
  Arr<TFixture, 1, 10> Fixtures;
  uint8_t Reserved[60];
  PStr<15> ClubName;
  PStr<15> OpponentName;
  PStr<5> ResultText;
  Int16 HomeAway;  // 1 home, 2 away
  PStr<16> CoachName;
  Int32 Cash;
  Int16 FormationBonus;
  Int16 Motivation;
  Int16 Technique;
  Int16 Condition;
  Int16 FreeUnits;
  Int16 TeamStrength;
  Int16 UnitsCondition;
  Int16 UnitsRecovery;
  Int16 UnitsTechnique;
  Int16 EffectCondition;
  Int16 EffectMotivation;
  Int16 EffectTechnique;
  Arr<Int16, 1, 3> SavedPlan;
  Arr<TSponsorOffer, 1, 5> ShirtSponsors;
  Int16 ShirtOffersLeft;
  Arr<TSponsorOffer, 1, 11> BoardSponsors;
  Int16 BoardOffersLeft;
  Int16 MatchDay;
  Int16 Season;
  Int16 OffersResetDay;
  Int16 LastResult;  // 1 won, 0 drawn, -1 lost
  Int16 TransfersToday;
  Int16 TransferPanelsOpened;
  Arr<TPlayerInfo, 1, 106> Players;
  Arr<TPlayerStatus, 1, 106> PlayerStats;
  Arr<Int16, 1, 4> PositionCount;  // T, V, M, S
  Int16 MatchDuration;
  uint8_t SoundOn;
  uint8_t MaxEvents;
  uint8_t AviOn;
  uint8_t ShowPic;
  PStr<2> BmpPath;
  Int16 DismissalPoints;
  uint8_t CoachOut;
  uint8_t FiredForDebt;
  Single DifficultyFactor;
  Int16 PlayStyle;  // 1 fair, 2 aggressive, 3 rough
  Int16 OpponentStyle;
  Int16 OwnPower;
  Int16 OpponentPower;
  Int16 OpponentFouls;
  Int16 OwnFouls;
  Int16 OwnYellows;
  Int16 OpponentYellows;
  Int16 OwnReds;
  Int16 OpponentReds;
  Int16 StyleTallyA;
  Int16 StyleTallyB;
  Int16 RefereeType;
  uint8_t RefereeDrawn;
  uint8_t RefereeBribed;
  Int16 CoachFigure;
  Int16 ClubNumber;
  Int16 Difficulty;
  Int16 OverviewPage;
  Int16 MaxManager;
  Int16 MaxTeams;
  Int16 CoachMood;
  Int16 PlayerCount;
  uint8_t LastMatchWon;
  PStr<15> ReplacedTeamName;
  TCupRecord Cup;
  uint8_t CupKind;
  uint8_t NextCupKind;
  Int16 PredictionDay;
  PStr<5> PredictedResult;
  Int16 Tendency;
  Int16 QuoteHome;
  Int16 QuoteAway;
  uint8_t BetPlaced;
  Int32 Stake;
  Int16 BallSpeed;  // 0 slow, 1 medium, 2 fast
  Int32 AttendanceBase;
  Int16 AttendanceFactor;
  Int16 TicketPrice;
  uint8_t AttendanceFlag;
  Arr<TStaffSlot, 1, 3> FriesStaff;
  Arr<TStaffSlot, 1, 3> FanShopStaff;
  TStaffChoice Cheerleaders;
  TStaffChoice AssistantCoach;
  TStaffChoice Purchaser;
  Int16 VipLevel;
  Arr<Int32, 1, 4> TicketRevenue;  // Reduced, Family, Premier, Executive
  Int32 MediaEarnings;
  Arr<uint8_t, 1, 4> StadiumOrdered;  // light, score board, stands, ground
  Arr<uint8_t, 1, 4> StadiumLevel;
  Arr<uint8_t, 1, 4> StadiumWeeksLeft;
  Int32 Attendance;
  Int32 FoodCustomers;
  Arr<TStaffSlot, 1, 3> TicketStaff;
  Arr<TArticle, 1, 10> FanArticles;
  Arr<TArticle, 1, 10> FoodItems;
  Int16 SeasonTicketBuyers;
  Int16 VipGuests;
  uint8_t StudioBuilt;
  Arr<Int16, 1, 3> SpectatorsByClass;  // Family, Premier, Executive
  Arr<Int32, 1, 21> CategoryTotals;
  Arr<Int16, 1, 3> SeasonTickets;
  uint8_t MatchDayIndex;
  uint8_t PracticeMatchAllowed;
  Int16 LoadedMatchDay;
  uint8_t Division;
  uint8_t InitEvent;
};
static_assert(sizeof(TSavedPart) == 7930);

// "" when every field of a saved part holds a value the game can write
// (the table of ranges in records.cpp), else the first field that does not.
std::string CheckSavedPart(const TSavedPart& s);
