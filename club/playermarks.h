#pragma once
// The card and injury marks on a player's picture.
#include "platform/draw/canvas.h"
#include "state/records.h"

// Draws the marks of one player onto a picture of W x H pixels (canvas
// coordinates from the picture's top left corner): a yellow box per yellow
// card and a red box for a ban along the bottom left, a red box at the
// bottom right while injured, a red cross at the top right after a knock.
void DrawPlayerMarks(const TPlayerStatus& status, TCanvas& canvas, int W, int H);
