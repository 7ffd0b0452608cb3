#pragma once
// Random club events: the scripts EVERUN<n>.DAT name one effect type and its
// parameters, the messages EVENT<k>.DAT are filed into the season's memo
// EVENTS.DAT, and filing raises the main frame's mail flag.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TGlobal;
class TBilanzen;

// What the season engine hands to the main frame. Unset entries do nothing,
// so the engine runs headless.
struct TFrameHooks {
  std::function<void(bool)> SetMailFlag;  // the frame's mail flag := on
  std::function<void()> RefreshStatus;  // status line, caption, status window
  // The application's error report; unset, the text goes to the error stream.
  std::function<void(const std::string&)> ReportError;
};

// Effect types of the scripts.
enum EventType : int {
  EvInjury = 1,          // a random squad player is injured for 2..4 weeks
  EvFoodStock = 2,       // a food item's stock and sales := b
  EvPlayerLeaves = 3,    // a random squad player leaves the club
  EvFanStock = 4,        // a fan article's (or all ten) stock and sales := b
  EvAssistantCoach = 5,  // the assistant coach changes type and wage
  EvBooking = 6,         // a payment only
  EvPointsLost = 7,      // the club loses 6 points
  EvDismissalPoints = 8, // dismissal points := a
  EvMotivation = 9,      // "mo": every squad player's motivation += a
  EvKnock = 11,          // the first line-up player of a position takes a knock
  EvBuildStopped = 12,   // a stadium build is called off
  EvBuildCut = 13,       // an ordered stadium level is cut by one
  EvNewPlayer = 17,      // a free player joins the squad
  EvIncome = 18,         // an income only
  EvFullHouse = 19,      // the next home crowd fills the stadium
};

// One script, read and checked.
struct TEventScript {
  int Message = 0;  // k of EVENT<k>.DAT
  int Type = 0;
  std::vector<int32_t> Numbers;  // the type's number parameters in line order
  std::string Letter;            // type 9's tag, type 11's position
  bool Tail = false;             // a booking tail with the type's tag is present
  int32_t Amount = 0;
  std::string Label;
};

// Parses the lines of a script. False, with why set, when a line the type
// needs is missing or not a whole number, the message number is negative, a
// parameter is outside its range or a booking label holds a comma.
bool ParseEventScript(const std::vector<std::string>& lines, TEventScript& script,
                      std::string* why = nullptr);

// The data folder's script and message files of numbers n and k.
std::string EventScriptPath(const TGlobal& g, int n);
std::string EventMessagePath(const TGlobal& g, int k);
// The season memo.
std::string EventMemoPath(const TGlobal& g);
// The memo header of a match day: "--<day>. Match Day--".
std::string EventHeader(int matchDay);
// The memo's last entry: its last header line ("--...--") and every line after
// it; empty when the memo holds no header.
std::vector<std::string> LastMemoEntry(const std::vector<std::string>& memo);

// Runs script n; n = 0 is the random rule: nothing before match day 3, then
// one draw in 21 of 100 runs script Random(MaxEvents) + 1. A missing or
// malformed script, or an effect that cannot happen (nobody to pick, a full
// squad, no assistant coach for a coach change) skips the event without a
// trace; a missing message files the header and the empty line only. True
// when a message was filed (the mail flag is raised and the status refreshed).
bool RunEvent(TGlobal& g, TBilanzen& book, int n, const TFrameHooks& hooks = {});

// The k-th squad player by index, k = Random(PlayerCount) + 1 and at least 2,
// so the first squad player is never picked. 0 when the squad has fewer than k
// players.
int PickRandomSquadPlayer(TGlobal& g);
// A player outside the squad whose position has room (3 goalkeepers, 5 of each
// other position): drawn at random, then searched from a random start, so the
// draw always ends. 0 when no such player exists.
int PickRandomFreePlayer(TGlobal& g);
// Players with InSquad set.
int SquadSize(const TGlobal& g);
// Largest squad an event may bring a player into.
inline constexpr int kMaxSquad = 18;
