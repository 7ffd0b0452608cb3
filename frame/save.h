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

// Writes the four files as one unit: after a crash or a failed write or
// rename at any point they are wholly the new save or wholly the last one.
// Returns "" or what failed and the system's reason, paths with the game
// folder's own separators; on failure the last save is left as it was.
std::string WriteSavedGame(const TGlobal& g, const TBilanzen& book);

// The manifest of a save being put in place (DAT/SAVE.SET).
std::string SaveManifestPath(const TGlobal& g);

// Finishes a save interrupted after it was committed, so that the four files
// are that save whole. True when there was one to finish (and it was
// finished); false when there was none or it could not be finished (then
// *error says why).
bool RecoverSavedGame(const TGlobal& g, std::string* error = nullptr);

// Puts the save button's handler and the question dialog into FrameHandlers().
void InstallSaveHandlers();
