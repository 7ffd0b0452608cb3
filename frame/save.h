#pragma once
// Saving the game: SAVE.DAT (the saved part of the game state) in the data
// folder, and beside the season's files the balance lists (BILANZ_E.SAV,
// BILANZ_A.SAV) and the event memo (EVENTS.SAV). Loading is ReadSaveFile
// followed by StartSeason(2), which restores the lists and the memo.
#include <string>

class TObject;
class TGlobal;
class TBilanzen;

// The save button (and the desk's save picture): refused on match day 38 and
// with 20 or more dismissal points (a 3D speed button sender goes back up),
// else asks text 41 and saves on OK; a failed save shows a message box.
void SaveGameClick(TObject* sender);

// Writes the four files: each goes to a temporary file first, and only when
// all four are written whole do they replace the last save. Returns "" or
// what failed; on failure the last save is left as it was.
std::string WriteSavedGame(const TGlobal& g, const TBilanzen& book);

// Puts the save button's handler and the question dialog into FrameHandlers().
void InstallSaveHandlers();
