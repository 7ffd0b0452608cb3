#include "state/sponsors.h"

#include "state/global.h"

void ExpireBoardContracts(TGlobal& g) {
  for (int i = 1; i <= 11; ++i) {
    TSponsorOffer& s = g.BoardSponsors[i];
    if (s.Accepted && s.EndMatchDay == g.MatchDay) s = TSponsorOffer{};
  }
}
