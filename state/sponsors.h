#pragma once
// Sponsor contracts of the club.
class TGlobal;

// Ends every running board contract whose end day is today: the record is
// cleared whole. Called once at the full time of every match.
void ExpireBoardContracts(TGlobal& g);
