/*
 * Pins down the byte layout of the 7,930-byte saved record and the behaviour of the TGlobal state
 * that carries it. The layout tests compare compile-time offsets with literal numbers, and the
 * value tests then use the same offsets to look into the image returned by SavedBytes. The save
 * tests share fill, which builds a populated state that the loader must accept, and send its image
 * through WriteSaveFile, ReadSaveFile and TakeSavedBytes. Refused input must leave the receiving
 * state byte for byte as it was. Moving or resizing a field therefore affects the table, the
 * literal offsets in the tests and the damaged images together.
 */
#include "state/records.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "state/global.h"
#include "tests/tempdir.h"

namespace {

// Pairs what the compiler reports for a field (offset, width) with the literal numbers the format
// demands (wantOffset, wantWidth). Keeping the two apart lets a failure show whether a field moved
// or changed size; name only labels the message.
struct FieldAt {
  const char* name;
  size_t offset;
  size_t width;
  size_t wantOffset;
  size_t wantWidth;
};

// Rows must stay in ascending offset order without holes, because the test walks them as one
// chain: each row has to begin where the row before it ends. Teams covers 0 to 1455, so Fixtures
// starts at 1456, and its 380 bytes put Reserved at 1836. A field added to TSavedPart needs its
// row at the matching place, and every later wanted offset then shifts by its width.
const FieldAt kSavedFields[] = {
    {"Teams", offsetof(TSavedPart, Teams), sizeof(TSavedPart::Teams), 0, 1456},
    {"Fixtures", offsetof(TSavedPart, Fixtures), sizeof(TSavedPart::Fixtures), 1456, 380},
    {"Reserved", offsetof(TSavedPart, Reserved), sizeof(TSavedPart::Reserved), 1836, 60},
    {"ClubName", offsetof(TSavedPart, ClubName), sizeof(TSavedPart::ClubName), 1896, 16},
    {"OpponentName", offsetof(TSavedPart, OpponentName), sizeof(TSavedPart::OpponentName), 1912, 16},
    {"ResultText", offsetof(TSavedPart, ResultText), sizeof(TSavedPart::ResultText), 1928, 6},
    {"HomeAway", offsetof(TSavedPart, HomeAway), sizeof(TSavedPart::HomeAway), 1934, 2},
    {"CoachName", offsetof(TSavedPart, CoachName), sizeof(TSavedPart::CoachName), 1936, 17},
    {"Cash", offsetof(TSavedPart, Cash), sizeof(TSavedPart::Cash), 1953, 4},
    {"FormationBonus", offsetof(TSavedPart, FormationBonus), sizeof(TSavedPart::FormationBonus), 1957, 2},
    {"Motivation", offsetof(TSavedPart, Motivation), sizeof(TSavedPart::Motivation), 1959, 2},
    {"Technique", offsetof(TSavedPart, Technique), sizeof(TSavedPart::Technique), 1961, 2},
    {"Condition", offsetof(TSavedPart, Condition), sizeof(TSavedPart::Condition), 1963, 2},
    {"FreeUnits", offsetof(TSavedPart, FreeUnits), sizeof(TSavedPart::FreeUnits), 1965, 2},
    {"TeamStrength", offsetof(TSavedPart, TeamStrength), sizeof(TSavedPart::TeamStrength), 1967, 2},
    {"UnitsCondition", offsetof(TSavedPart, UnitsCondition), sizeof(TSavedPart::UnitsCondition), 1969, 2},
    {"UnitsRecovery", offsetof(TSavedPart, UnitsRecovery), sizeof(TSavedPart::UnitsRecovery), 1971, 2},
    {"UnitsTechnique", offsetof(TSavedPart, UnitsTechnique), sizeof(TSavedPart::UnitsTechnique), 1973, 2},
    {"EffectCondition", offsetof(TSavedPart, EffectCondition), sizeof(TSavedPart::EffectCondition), 1975, 2},
    {"EffectMotivation", offsetof(TSavedPart, EffectMotivation), sizeof(TSavedPart::EffectMotivation), 1977, 2},
    {"EffectTechnique", offsetof(TSavedPart, EffectTechnique), sizeof(TSavedPart::EffectTechnique), 1979, 2},
    {"SavedPlan", offsetof(TSavedPart, SavedPlan), sizeof(TSavedPart::SavedPlan), 1981, 6},
    {"ShirtSponsors", offsetof(TSavedPart, ShirtSponsors), sizeof(TSavedPart::ShirtSponsors), 1987, 40},
    {"ShirtOffersLeft", offsetof(TSavedPart, ShirtOffersLeft), sizeof(TSavedPart::ShirtOffersLeft), 2027, 2},
    {"BoardSponsors", offsetof(TSavedPart, BoardSponsors), sizeof(TSavedPart::BoardSponsors), 2029, 88},
    {"BoardOffersLeft", offsetof(TSavedPart, BoardOffersLeft), sizeof(TSavedPart::BoardOffersLeft), 2117, 2},
    {"MatchDay", offsetof(TSavedPart, MatchDay), sizeof(TSavedPart::MatchDay), 2119, 2},
    {"Season", offsetof(TSavedPart, Season), sizeof(TSavedPart::Season), 2121, 2},
    {"OffersResetDay", offsetof(TSavedPart, OffersResetDay), sizeof(TSavedPart::OffersResetDay), 2123, 2},
    {"LastResult", offsetof(TSavedPart, LastResult), sizeof(TSavedPart::LastResult), 2125, 2},
    {"TransfersToday", offsetof(TSavedPart, TransfersToday), sizeof(TSavedPart::TransfersToday), 2127, 2},
    {"TransferPanelsOpened", offsetof(TSavedPart, TransferPanelsOpened), sizeof(TSavedPart::TransferPanelsOpened), 2129, 2},
    {"Players", offsetof(TSavedPart, Players), sizeof(TSavedPart::Players), 2131, 2014},
    {"PlayerStats", offsetof(TSavedPart, PlayerStats), sizeof(TSavedPart::PlayerStats), 4145, 2438},
    {"PositionCount", offsetof(TSavedPart, PositionCount), sizeof(TSavedPart::PositionCount), 6583, 8},
    {"MatchDuration", offsetof(TSavedPart, MatchDuration), sizeof(TSavedPart::MatchDuration), 6591, 2},
    {"SoundOn", offsetof(TSavedPart, SoundOn), sizeof(TSavedPart::SoundOn), 6593, 1},
    {"MaxEvents", offsetof(TSavedPart, MaxEvents), sizeof(TSavedPart::MaxEvents), 6594, 1},
    {"AviOn", offsetof(TSavedPart, AviOn), sizeof(TSavedPart::AviOn), 6595, 1},
    {"ShowPic", offsetof(TSavedPart, ShowPic), sizeof(TSavedPart::ShowPic), 6596, 1},
    {"BmpPath", offsetof(TSavedPart, BmpPath), sizeof(TSavedPart::BmpPath), 6597, 3},
    {"DismissalPoints", offsetof(TSavedPart, DismissalPoints), sizeof(TSavedPart::DismissalPoints), 6600, 2},
    {"CoachOut", offsetof(TSavedPart, CoachOut), sizeof(TSavedPart::CoachOut), 6602, 1},
    {"FiredForDebt", offsetof(TSavedPart, FiredForDebt), sizeof(TSavedPart::FiredForDebt), 6603, 1},
    {"DifficultyFactor", offsetof(TSavedPart, DifficultyFactor), sizeof(TSavedPart::DifficultyFactor), 6604, 4},
    {"PlayStyle", offsetof(TSavedPart, PlayStyle), sizeof(TSavedPart::PlayStyle), 6608, 2},
    {"OpponentStyle", offsetof(TSavedPart, OpponentStyle), sizeof(TSavedPart::OpponentStyle), 6610, 2},
    {"OwnPower", offsetof(TSavedPart, OwnPower), sizeof(TSavedPart::OwnPower), 6612, 2},
    {"OpponentPower", offsetof(TSavedPart, OpponentPower), sizeof(TSavedPart::OpponentPower), 6614, 2},
    {"OpponentFouls", offsetof(TSavedPart, OpponentFouls), sizeof(TSavedPart::OpponentFouls), 6616, 2},
    {"OwnFouls", offsetof(TSavedPart, OwnFouls), sizeof(TSavedPart::OwnFouls), 6618, 2},
    {"OwnYellows", offsetof(TSavedPart, OwnYellows), sizeof(TSavedPart::OwnYellows), 6620, 2},
    {"OpponentYellows", offsetof(TSavedPart, OpponentYellows), sizeof(TSavedPart::OpponentYellows), 6622, 2},
    {"OwnReds", offsetof(TSavedPart, OwnReds), sizeof(TSavedPart::OwnReds), 6624, 2},
    {"OpponentReds", offsetof(TSavedPart, OpponentReds), sizeof(TSavedPart::OpponentReds), 6626, 2},
    {"StyleTallyA", offsetof(TSavedPart, StyleTallyA), sizeof(TSavedPart::StyleTallyA), 6628, 2},
    {"StyleTallyB", offsetof(TSavedPart, StyleTallyB), sizeof(TSavedPart::StyleTallyB), 6630, 2},
    {"RefereeType", offsetof(TSavedPart, RefereeType), sizeof(TSavedPart::RefereeType), 6632, 2},
    {"RefereeDrawn", offsetof(TSavedPart, RefereeDrawn), sizeof(TSavedPart::RefereeDrawn), 6634, 1},
    {"RefereeBribed", offsetof(TSavedPart, RefereeBribed), sizeof(TSavedPart::RefereeBribed), 6635, 1},
    {"CoachFigure", offsetof(TSavedPart, CoachFigure), sizeof(TSavedPart::CoachFigure), 6636, 2},
    {"ClubNumber", offsetof(TSavedPart, ClubNumber), sizeof(TSavedPart::ClubNumber), 6638, 2},
    {"Difficulty", offsetof(TSavedPart, Difficulty), sizeof(TSavedPart::Difficulty), 6640, 2},
    {"OverviewPage", offsetof(TSavedPart, OverviewPage), sizeof(TSavedPart::OverviewPage), 6642, 2},
    {"MaxManager", offsetof(TSavedPart, MaxManager), sizeof(TSavedPart::MaxManager), 6644, 2},
    {"MaxTeams", offsetof(TSavedPart, MaxTeams), sizeof(TSavedPart::MaxTeams), 6646, 2},
    {"CoachMood", offsetof(TSavedPart, CoachMood), sizeof(TSavedPart::CoachMood), 6648, 2},
    {"PlayerCount", offsetof(TSavedPart, PlayerCount), sizeof(TSavedPart::PlayerCount), 6650, 2},
    {"LastMatchWon", offsetof(TSavedPart, LastMatchWon), sizeof(TSavedPart::LastMatchWon), 6652, 1},
    {"ReplacedTeamName", offsetof(TSavedPart, ReplacedTeamName), sizeof(TSavedPart::ReplacedTeamName), 6653, 16},
    {"Cup", offsetof(TSavedPart, Cup), sizeof(TSavedPart::Cup), 6669, 874},
    {"CupKind", offsetof(TSavedPart, CupKind), sizeof(TSavedPart::CupKind), 7543, 1},
    {"NextCupKind", offsetof(TSavedPart, NextCupKind), sizeof(TSavedPart::NextCupKind), 7544, 1},
    {"PredictionDay", offsetof(TSavedPart, PredictionDay), sizeof(TSavedPart::PredictionDay), 7545, 2},
    {"PredictedResult", offsetof(TSavedPart, PredictedResult), sizeof(TSavedPart::PredictedResult), 7547, 6},
    {"Tendency", offsetof(TSavedPart, Tendency), sizeof(TSavedPart::Tendency), 7553, 2},
    {"QuoteHome", offsetof(TSavedPart, QuoteHome), sizeof(TSavedPart::QuoteHome), 7555, 2},
    {"QuoteAway", offsetof(TSavedPart, QuoteAway), sizeof(TSavedPart::QuoteAway), 7557, 2},
    {"BetPlaced", offsetof(TSavedPart, BetPlaced), sizeof(TSavedPart::BetPlaced), 7559, 1},
    {"Stake", offsetof(TSavedPart, Stake), sizeof(TSavedPart::Stake), 7560, 4},
    {"BallSpeed", offsetof(TSavedPart, BallSpeed), sizeof(TSavedPart::BallSpeed), 7564, 2},
    {"AttendanceBase", offsetof(TSavedPart, AttendanceBase), sizeof(TSavedPart::AttendanceBase), 7566, 4},
    {"AttendanceFactor", offsetof(TSavedPart, AttendanceFactor), sizeof(TSavedPart::AttendanceFactor), 7570, 2},
    {"TicketPrice", offsetof(TSavedPart, TicketPrice), sizeof(TSavedPart::TicketPrice), 7572, 2},
    {"AttendanceFlag", offsetof(TSavedPart, AttendanceFlag), sizeof(TSavedPart::AttendanceFlag), 7574, 1},
    {"FriesStaff", offsetof(TSavedPart, FriesStaff), sizeof(TSavedPart::FriesStaff), 7575, 15},
    {"FanShopStaff", offsetof(TSavedPart, FanShopStaff), sizeof(TSavedPart::FanShopStaff), 7590, 15},
    {"Cheerleaders", offsetof(TSavedPart, Cheerleaders), sizeof(TSavedPart::Cheerleaders), 7605, 7},
    {"AssistantCoach", offsetof(TSavedPart, AssistantCoach), sizeof(TSavedPart::AssistantCoach), 7612, 7},
    {"Purchaser", offsetof(TSavedPart, Purchaser), sizeof(TSavedPart::Purchaser), 7619, 7},
    {"VipLevel", offsetof(TSavedPart, VipLevel), sizeof(TSavedPart::VipLevel), 7626, 2},
    {"TicketRevenue", offsetof(TSavedPart, TicketRevenue), sizeof(TSavedPart::TicketRevenue), 7628, 16},
    {"MediaEarnings", offsetof(TSavedPart, MediaEarnings), sizeof(TSavedPart::MediaEarnings), 7644, 4},
    {"StadiumOrdered", offsetof(TSavedPart, StadiumOrdered), sizeof(TSavedPart::StadiumOrdered), 7648, 4},
    {"StadiumLevel", offsetof(TSavedPart, StadiumLevel), sizeof(TSavedPart::StadiumLevel), 7652, 4},
    {"StadiumWeeksLeft", offsetof(TSavedPart, StadiumWeeksLeft), sizeof(TSavedPart::StadiumWeeksLeft), 7656, 4},
    {"Attendance", offsetof(TSavedPart, Attendance), sizeof(TSavedPart::Attendance), 7660, 4},
    {"FoodCustomers", offsetof(TSavedPart, FoodCustomers), sizeof(TSavedPart::FoodCustomers), 7664, 4},
    {"TicketStaff", offsetof(TSavedPart, TicketStaff), sizeof(TSavedPart::TicketStaff), 7668, 15},
    {"FanArticles", offsetof(TSavedPart, FanArticles), sizeof(TSavedPart::FanArticles), 7683, 70},
    {"FoodItems", offsetof(TSavedPart, FoodItems), sizeof(TSavedPart::FoodItems), 7753, 70},
    {"SeasonTicketBuyers", offsetof(TSavedPart, SeasonTicketBuyers), sizeof(TSavedPart::SeasonTicketBuyers), 7823, 2},
    {"VipGuests", offsetof(TSavedPart, VipGuests), sizeof(TSavedPart::VipGuests), 7825, 2},
    {"StudioBuilt", offsetof(TSavedPart, StudioBuilt), sizeof(TSavedPart::StudioBuilt), 7827, 1},
    {"SpectatorsByClass", offsetof(TSavedPart, SpectatorsByClass), sizeof(TSavedPart::SpectatorsByClass), 7828, 6},
    {"CategoryTotals", offsetof(TSavedPart, CategoryTotals), sizeof(TSavedPart::CategoryTotals), 7834, 84},
    {"SeasonTickets", offsetof(TSavedPart, SeasonTickets), sizeof(TSavedPart::SeasonTickets), 7918, 6},
    {"MatchDayIndex", offsetof(TSavedPart, MatchDayIndex), sizeof(TSavedPart::MatchDayIndex), 7924, 1},
    {"PracticeMatchAllowed", offsetof(TSavedPart, PracticeMatchAllowed), sizeof(TSavedPart::PracticeMatchAllowed), 7925, 1},
    {"LoadedMatchDay", offsetof(TSavedPart, LoadedMatchDay), sizeof(TSavedPart::LoadedMatchDay), 7926, 2},
    {"Division", offsetof(TSavedPart, Division), sizeof(TSavedPart::Division), 7928, 1},
    {"InitEvent", offsetof(TSavedPart, InitEvent), sizeof(TSavedPart::InitEvent), 7929, 1},
};

// Runs three checks per row: real offset against wanted offset, real width against wanted width,
// and real offset against the end of the previous row. The third one also catches a field that
// exists in the struct but was left out of the table.
TEST(SavedPart, EveryFieldAtItsOffset) {
  size_t next = 0;
  for (const FieldAt& f : kSavedFields) {
    EXPECT_EQ(f.offset, f.wantOffset) << f.name;
    EXPECT_EQ(f.width, f.wantWidth) << f.name;
    EXPECT_EQ(f.offset, next) << "gap before " << f.name;
    // The running end is built from the wanted numbers rather than the measured ones, so a field
    // of the wrong size is reported against the intended layout and does not move the reference
    // point for the rows after it.
    next = f.wantOffset + f.wantWidth;
  }
  // The last row, InitEvent, starts at 7929 and is one byte wide, so the chain must close at
  // exactly 7930.
  EXPECT_EQ(next, 7930u);
  // Equality with the chain's end rules out padding behind the last field. The layout as a whole
  // has to be packed: Cash is four bytes wide yet sits at the odd offset 1953, where ordinary
  // alignment would push it to 1956.
  EXPECT_EQ(sizeof(TSavedPart), 7930u);
}

// The big table sees nested records only as blocks of bytes, so two members swapped inside one of
// them would keep its total size and go unnoticed there. These spot checks fix members within the
// nested records, relative to the start of one record.
TEST(Records, InnerOffsets) {
  EXPECT_EQ(offsetof(TTeamRecord, Strength), 18u);
  EXPECT_EQ(offsetof(TTeamRecord, TeamNumber), 25u);
  EXPECT_EQ(offsetof(TFixture, Result), 32u);
  EXPECT_EQ(offsetof(TPlayerInfo, QualityClass), 15u);
  EXPECT_EQ(offsetof(TPlayerStatus, Knock), 7u);
  EXPECT_EQ(offsetof(TPlayerStatus, ContractEnd), 11u);
  EXPECT_EQ(offsetof(TPlayerStatus, Value), 16u);
  EXPECT_EQ(offsetof(TSponsorOffer, EndMatchDay), 6u);
  EXPECT_EQ(offsetof(TStaffChoice, Wage), 3u);
  EXPECT_EQ(offsetof(TArticle, Sold), 5u);
  EXPECT_EQ(offsetof(TCupRecord, PairCount), 608u);
  EXPECT_EQ(offsetof(TCupRecord, Winners), 615u);
  // The cup record is 874 bytes wide in the table, so offset 873 makes ClubOut its final byte.
  EXPECT_EQ(offsetof(TCupRecord, ClubOut), 873u);
  // Categories count from one and each total takes four bytes, hence the minus one. With
  // CategoryTotals at 7834, the result 7914 means CatPlayerPurchase is 21, the last of the 84 / 4
  // = 21 slots.
  EXPECT_EQ(offsetof(TSavedPart, CategoryTotals) + 4 * (CatPlayerPurchase - 1), 7914u);
  // The string has 21 letters, as many as CategoryTotals has slots. Upper and lower case count as
  // different letters, and wrapping the constant in std::string compares the text and not an
  // address.
  EXPECT_EQ(std::string(CategoryLetters), "FGVZZZZZWMfTDESmpngas");
}

// Writes through the typed fields and then inspects the raw image, so byte order and sign are
// tested independently of the code that reads the fields back. For example, -2 in the four-byte
// Cash must appear as FE FF FF FF, lowest byte first.
TEST(Records, ValuesAreLittleEndianAndSigned) {
  TGlobal g;
  g.Cash = -2;
  g.OffersResetDay = -1;
  g.Teams[1].GoalDiff = -5;
  g.DifficultyFactor = 0.65f;
  std::string b = g.SavedBytes();
  EXPECT_EQ(b.substr(1953, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(b.substr(2123, 2), std::string("\xFF\xFF", 2));
  // GoalDiff of the first team is at byte 20, and -5 in one signed byte is 0xFB. The cast is
  // needed because plain char may be signed; without it the left side could be -5 and never equal
  // 251.
  EXPECT_EQ(static_cast<unsigned char>(b[20]), 0xFB);
  // 0.65f has the IEEE single-precision pattern 3F266666, which is stored in reverse byte order as
  // 66 66 26 3F.
  EXPECT_EQ(b.substr(6604, 4), std::string("\x66\x66\x26\x3F", 4));
  g.Cash += 3;
  EXPECT_EQ(g.Cash, 1);
  // Starts from the largest value so that adding one has to cross the boundary. Overflow in plain
  // signed int arithmetic is undefined in C++, so the expected INT32_MIN relies on the field's own
  // addition wrapping.
  g.Cash = INT32_MAX;
  g.Cash += 1;  // wraps like the 32-bit field
  EXPECT_EQ(g.Cash, INT32_MIN);
  EXPECT_FLOAT_EQ(g.DifficultyFactor, 0.65f);
}

// Short strings are stored as a length byte followed by a fixed number of characters. ClubName
// occupies 16 bytes and so holds 15 characters, while a player name holds 12; longer text is cut
// without an error.
TEST(Records, ShortStringsCutAndKeepTheirTail) {
  TGlobal g;
  EXPECT_TRUE(g.ClubName.empty());
  g.ClubName = "Twenty characters...";
  EXPECT_EQ(g.ClubName.str(), "Twenty characte");
  g.Players[1].Name = "Bartholomew Quist";
  // The twelfth character is the space between the two words, and it has to survive: cutting does
  // not trim trailing blanks.
  EXPECT_EQ(g.Players[1].Name.str(), "Bartholomew ");
  // Replaces the length byte and the first three characters of "Twenty characte", leaving its
  // fourth and fifth, n and t, in place. The six bytes from 1896 are then 03 A b c n t. In the
  // expected literal the length is a separate piece, because A, b and c are hex digits and would
  // otherwise be absorbed into the escape.
  g.ClubName = "Abc";
  // the bytes behind the length are not part of the value and stay as they were
  EXPECT_EQ(g.SavedBytes().substr(1896, 6), std::string("\x03" "Abcnt", 6));
  // Comparison has to stop at the stored length; if it took in the leftover bytes, this would fail
  // although the visible value is right.
  EXPECT_TRUE(g.ClubName == "Abc");
}

// Index 1 is the first element, so both zero and one past the end must throw std::out_of_range
// rather than touch neighbouring bytes of the record.
TEST(Records, ArraysCountFromOneAndRefuseOtherIndices) {
  TGlobal g;
  g.Teams[56].Points = 3;
  // Team 56 is the 56th record, so 55 records of 26 bytes come before it: 55 * 26 + 21 = 1451,
  // where 21 is the place of Points inside a team.
  EXPECT_EQ(static_cast<unsigned char>(g.SavedBytes()[55 * 26 + 21]), 3);
  EXPECT_THROW(g.Teams[0], std::out_of_range);
  EXPECT_THROW(g.Players[107], std::out_of_range);
  EXPECT_THROW(g.CategoryTotals[22], std::out_of_range);
}

// Checks the whole image and not just a few fields, so bytes that no named value shows, such as
// string tails and Reserved, must start as zero as well. Images of two states can only be compared
// reliably if none of these bytes is left uninitialised.
TEST(Records, FreshStateIsZero) {
  TGlobal g;
  EXPECT_EQ(g.Division, 0);
  EXPECT_EQ(g.MatchDay, 0);
  EXPECT_EQ(g.SavedBytes(), std::string(7930, '\0'));
}

// A state with every kind of field filled, as a running game has it.
void fill(TGlobal& g) {
  // Covers all 56 teams with values that differ by index, so records that get shifted or swapped
  // show up in a comparison. Strength runs from 50 to 99, and GoalDiff goes down to -56, which
  // still fits a signed byte.
  for (int i = 1; i <= 56; ++i) {
    g.Teams[i].Name = "Team " + std::to_string(i);
    g.Teams[i].Strength = static_cast<int16_t>(50 + i % 50);
    g.Teams[i].GoalDiff = static_cast<int8_t>(-i);
    g.Teams[i].CrestNumber = static_cast<uint8_t>(i);
    g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
  }
  // Values here must stay inside what the loader accepts, since the save tests need this state to
  // load. The highest Value is 900 * 106 = 95,400, while 100,001 is refused below; QualityClass
  // goes up to 9, while 10 is refused.
  for (int i = 1; i <= 106; ++i) {
    g.Players[i].Name = "Player" + std::to_string(i);
    // Picks a letter from the literal by remainder: player 1 gets V, 2 gets M, 3 gets S and 4 gets
    // T. The terminating zero at index 4 is never reached.
    g.Players[i].Position = "TVMS"[i % 4];
    g.Players[i].QualityClass = static_cast<int16_t>(i % 10);
    g.PlayerStats[i].Value = 900 * i;
    g.PlayerStats[i].Yellows = static_cast<int8_t>(i % 6);
    g.PlayerStats[i].ContractEnd = static_cast<int16_t>(38 * 2 + 38);
  }
  g.Fixtures[3].Result = "2 : 1";
  // A recognisable non-zero byte in the reserved area, which the round trip later looks for to
  // prove that these bytes are carried along and not cleared.
  g.Reserved[17] = 0xAB;
  g.ClubName = "Brackenmoor";
  g.CoachName = "Ada Lovelock";
  // Debt is a legal state, so a negative Cash has to be saved and loaded like any other amount.
  g.Cash = -1500000;
  g.StyleTallyA = 7;
  g.StyleTallyB = -9;
  g.Difficulty = 2;
  g.ClubNumber = 1;
  g.Division = 1;
  g.MaxManager = 6;
  g.CoachFigure = 3;
  g.PlayStyle = 2;
  g.BmpPath = "HI";
  g.Cup.PairCount = 16;
  g.Cup.Kind = 1;
  g.Cup.Winners[16] = "Dunmarrow";
  g.Cheerleaders.Choice = 2;
  g.LoadedMatchDay = -1;
  // These three belong together. Six planned units and four free ones make ten; the damaged images
  // below push either the plan or the free units so that the sum becomes eleven, and both are
  // refused. Changing one number here alone can make the base state unloadable.
  g.SavedPlan[1] = 6;
  g.UnitsCondition = 6;
  g.FreeUnits = 4;
  g.DifficultyFactor = 0.45f;
  g.CategoryTotals[CatPlayerPurchase] = -77;
}

// Compares the file with the in-memory image first, then loads it into a fresh state and writes
// that again. Since the second state starts all zero, anything the loader dropped would show as a
// difference, and the second file shows that loading and saving alter nothing.
TEST(SaveFile, RoundTripIsByteExact) {
  TempDir dir;
  TGlobal g;
  fill(g);
  ASSERT_TRUE(g.WriteSaveFile(dir / "SAVE.DAT"));
  std::string onDisk = dir.read("SAVE.DAT");
  // ASSERT ends the test here on a wrong size, since the comparisons that follow would have
  // nothing meaningful to say about such a file.
  ASSERT_EQ(onDisk.size(), 7930u);
  EXPECT_EQ(onDisk, g.SavedBytes());

  TGlobal loaded;
  std::string error;
  ASSERT_TRUE(loaded.ReadSaveFile(dir / "SAVE.DAT", &error)) << error;
  EXPECT_EQ(loaded.SavedBytes(), onDisk);
  // The named fields are read as well as the bytes: -9 confirms that a negative 16-bit value comes
  // back with its sign.
  EXPECT_EQ(loaded.StyleTallyB, -9);
  EXPECT_EQ(loaded.Reserved[17], 0xAB);
  ASSERT_TRUE(loaded.WriteSaveFile(dir / "AGAIN.DAT"));
  EXPECT_EQ(dir.read("AGAIN.DAT"), onDisk);
}

// A longer file is read as its first record; what follows it is ignored.
TEST(SaveFile, ALongerFileLoadsItsFirstRecord) {
  TempDir dir;
  TGlobal g;
  fill(g);
  // The extra lengths are a single byte, exactly one further record, and a long tail. This
  // tolerance belongs to ReadSaveFile alone: TakeSavedBytes, given the image plus one byte, must
  // refuse it.
  for (size_t extra : {size_t{1}, size_t{7930}, size_t{100000}}) {
    SCOPED_TRACE(extra);
    // The tail is filled with a non-zero byte so that any of it leaking into the loaded state
    // would differ from the expected image.
    dir.write("SAVE.DAT", g.SavedBytes() + std::string(extra, '\x5A'));
    TGlobal loaded;
    std::string error;
    ASSERT_TRUE(loaded.ReadSaveFile(dir / "SAVE.DAT", &error)) << error;
    EXPECT_EQ(loaded.SavedBytes(), g.SavedBytes());
  }
}

// Every image is the accepted one with a single alteration, which ties each refusal to that
// alteration. Besides the length, the cases cover string lengths, ranges, negative values and sums
// across several fields.
TEST(SaveFile, DamagedFilesAreRefusedAndChangeNothing) {
  TGlobal good;
  fill(good);
  const std::string bytes = good.SavedBytes();
  // Changes one byte in a copy, so cases cannot influence each other. It is also used on wider
  // fields, where it sets only the lowest byte; that gives the intended number because the upper
  // bytes are zero in the filled state. MatchDay, for instance, becomes 27 00, which is 39.
  auto poke = [&](size_t offset, unsigned char v) {
    std::string b = bytes;
    b[offset] = static_cast<char>(v);
    return b;
  };
  // Writes both bytes, low one first, for values that a single byte cannot express, such as -1 as
  // FF FF. Converting to unsigned before the shift keeps the sign bit from spreading into the high
  // byte.
  auto poke16 = [&](size_t offset, int16_t v) {
    std::string b = bytes;
    b[offset] = static_cast<char>(static_cast<uint16_t>(v) & 0xff);
    b[offset + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
    return b;
  };
  // Writes four bytes starting with the lowest: 100,001 is 0x000186A1 and becomes A1 86 01 00.
  auto poke32 = [&](size_t offset, int32_t v) {
    std::string b = bytes;
    for (int i = 0; i < 4; ++i) b[offset + static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
    return b;
  };
  // Offsets inside arrays are record size times the number of records skipped, plus the member's
  // place. The value of 100,001 goes to 23 * 105 + 16, which is player 106, so the last element
  // has to be checked as well as the first. Overview page 256 has a low byte of zero, so a check
  // that looked at one byte only would take it for page 0.
  struct Case {
    const char* what;
    std::string image;
  } cases[] = {
      {"too short", bytes.substr(0, 7929)},
      {"too long", bytes + "x"},
      {"club name length 16", poke(1896, 16)},
      {"player name length 13", poke(2131, 13)},
      {"cup winner length 200", poke(615 + 6669, 200)},
      {"difficulty 4", poke(6640, 4)},
      {"club number 41", poke(6638, 41)},
      {"division 3", poke(7928, 3)},
      {"cup pairs 17", poke(6669 + 608, 17)},
      {"cup kind 9", poke(6669 + 609, 9)},
      {"cheerleader group 4", poke(7605, 4)},
      {"quality class 10", poke(2131 + 15, 10)},
      {"stadium level 4", poke(7652, 4)},
      {"a crowd of 2,000,000,000", poke32(offsetof(TSavedPart, Attendance), 2000000000)},
      {"32,001 spectators", poke32(offsetof(TSavedPart, Attendance), 32001)},
      {"food customers 39,001", poke32(offsetof(TSavedPart, FoodCustomers), 39001)},
      {"a crowd of -2,147,483,648", poke32(offsetof(TSavedPart, Attendance), INT32_MIN)},
      {"a crowd of -5,671", poke32(offsetof(TSavedPart, Attendance), -5671)},
      {"a stake of 100,000", poke32(offsetof(TSavedPart, Stake), 100000)},
      {"a sound switch of 2", poke(offsetof(TSavedPart, SoundOn), 2)},
      {"three transfers today", poke(offsetof(TSavedPart, TransfersToday), 3)},
      {"a fries slot earning 1,501", poke32(offsetof(TSavedPart, FriesStaff) + 1, 1501)},
      {"food customers -1", poke32(offsetof(TSavedPart, FoodCustomers), -1)},
      {"match day 39", poke(offsetof(TSavedPart, MatchDay), 39)},
      {"match day -1", poke16(offsetof(TSavedPart, MatchDay), -1)},
      {"a team's last match on day 39", poke(offsetof(TSavedPart, Teams) + 26 * 55 + 16, 39)},
      {"season -1", poke16(offsetof(TSavedPart, Season), -1)},
      {"a skill of 101", poke(offsetof(TSavedPart, PlayerStats) + 23 * 40 + 1, 101)},
      {"form 101", poke(offsetof(TSavedPart, PlayerStats) + 10, 101)},
      {"a value of 100,001", poke32(offsetof(TSavedPart, PlayerStats) + 23 * 105 + 16, 100001)},
      {"a negative value", poke32(offsetof(TSavedPart, PlayerStats) + 16, -1)},
      {"injured for 5 days", poke(offsetof(TSavedPart, PlayerStats) + 5, 5)},
      {"injured for -128 days", poke(offsetof(TSavedPart, PlayerStats) + 5, 0x80)},
      {"a red card ban of 3", poke(offsetof(TSavedPart, PlayerStats) + 6, 3)},
      {"suspended for 3 days", poke(offsetof(TSavedPart, PlayerStats) + 4, 3)},
      {"a knock healing in 3 days", poke(offsetof(TSavedPart, PlayerStats) + 9, 3)},
      {"-1 yellow cards", poke(offsetof(TSavedPart, PlayerStats) + 3, 0xFF)},
      {"-1 knocks", poke16(offsetof(TSavedPart, PlayerStats) + 7, -1)},
      {"in the line-up twice", poke(offsetof(TSavedPart, Players) + 19 * 3 + 17, 2)},
      {"a career ending 2", poke(offsetof(TSavedPart, PlayerStats) + 21, 2)},
      {"team technique -1", poke16(offsetof(TSavedPart, Technique), -1)},
      {"team strength 964", poke16(offsetof(TSavedPart, TeamStrength), 964)},
      {"107 goalkeepers", poke(offsetof(TSavedPart, PositionCount), 107)},
      {"11 free units", poke(offsetof(TSavedPart, FreeUnits), 11)},
      {"11 units of technique", poke(offsetof(TSavedPart, UnitsTechnique), 11)},
      {"-1 units of recovery", poke16(offsetof(TSavedPart, UnitsRecovery), -1)},
      {"a plan of 6 and 5 units", poke(offsetof(TSavedPart, SavedPlan) + 2, 5)},
      {"a week of 6 units planned and 5 free", poke(offsetof(TSavedPart, FreeUnits), 5)},
      {"a condition effect of 5", poke(offsetof(TSavedPart, EffectCondition), 5)},
      {"a motivation effect of -3", poke16(offsetof(TSavedPart, EffectMotivation), -3)},
      {"overview page 256", poke16(offsetof(TSavedPart, OverviewPage), 256)},
      {"a quote of 21 on the left", poke(offsetof(TSavedPart, QuoteHome), 21)},
      {"a quote of 3018 on the right", poke16(offsetof(TSavedPart, QuoteAway), 3018)},
      {"a quote of -1979 on the right", poke16(offsetof(TSavedPart, QuoteAway), -1979)},
  };
  // Each case gets its own state with a name and an amount that differ from those in the image, so
  // even a partial copy made before the refusal would change the snapshot. The error text must
  // also be filled in, and the case's label is printed on failure.
  for (const Case& c : cases) {
    TGlobal g;
    g.ClubName = "Unchanged";
    g.Cash = 42;
    const std::string before = g.SavedBytes();
    std::string error;
    EXPECT_FALSE(g.TakeSavedBytes(c.image, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(g.SavedBytes(), before) << c.what;
  }
  // The counter-check: the unaltered image must be accepted, otherwise the refusals above could
  // all stem from a fault in the base data. It also shows that the error argument may be left out.
  TGlobal g;
  EXPECT_TRUE(g.TakeSavedBytes(bytes));
}

// One state goes through both failures, first with no file present and then with one of 100 bytes,
// and its Cash of 5 must outlast both.
TEST(SaveFile, MissingOrShortFileIsRefused) {
  TempDir dir;
  TGlobal g;
  g.Cash = 5;
  std::string error;
  EXPECT_FALSE(g.ReadSaveFile(dir / "SAVE.DAT", &error));
  dir.write("SAVE.DAT", std::string(100, '\0'));
  EXPECT_FALSE(g.ReadSaveFile(dir / "SAVE.DAT", &error));
  // Looks for the required size in the message rather than matching the full wording, so the text
  // may be rephrased as long as it still names 7930.
  EXPECT_NE(error.find("7930"), std::string::npos);
  EXPECT_EQ(g.Cash, 5);
}

}  // namespace
