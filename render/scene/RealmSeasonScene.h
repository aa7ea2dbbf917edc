#pragma once
// The season objects of the realm scene: the four season lights (each with
// the camera information of its season's fog), the four season cameras whose
// background and image effects the realm camera takes, and "XSeason" with the
// cliff at the realm's edge, the waterfalls of its three cliffs and the
// autumn and winter weather particles.
namespace ZarizadirEzoder {

void CreateSeasonSceneObjects();

}  // namespace ZarizadirEzoder
