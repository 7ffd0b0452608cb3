#pragma once
// Painter groups of the generator; PaintPicture picks one by the picture's name.
#include <optional>
#include <string>

#include "assets/paint.h"

namespace art {

// The number after a prefix ("WAPPEN07" with "WAPPEN" gives 7); nullopt when
// the name does not start with the prefix followed by digits.
std::optional<int> Numbered(const std::string& name, const std::string& prefix);
bool EndsWithM(const std::string& name);

std::optional<Image> PaintMatchPicture(const Entry& e, const World& world);
std::optional<Image> PaintClubPicture(const Entry& e, const World& world);
std::optional<Image> PaintFramePicture(const Entry& e, const World& world);

// A cheerleader scene: group 0 is the club mascot alone; t is the dance phase.
Image CheerScene(int w, int h, int group, double t);
// The dance phase of a film frame.
inline double DancePhase(int frame, int frames) { return frame * 6.2831853 / frames; }

// A calendar title as people read it: "CORONETFINAL" is "CORONET CUP FINAL";
// with roundless set the round is left out ("CORONET CUP").
std::string ReadableTitle(const std::string& title, int calendarKind, bool roundless);

// The trophy of a cup by its calendar kind (each cup has its own), standing on baseY.
void CupTrophy(Image& img, int calendarKind, double cx, double baseY, double h);

// A site under construction: scaffolding and warning stripes over a faded picture.
void ConstructionOverlay(Image& img);

}  // namespace art
