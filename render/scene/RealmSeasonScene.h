#pragma once
// The season objects of the realm scene: the four season lights (each with
// the camera information of its season's fog), the four season cameras whose
// background and image effects the realm camera takes, and "XSeason" with the
// cliff at the realm's edge, the waterfalls of its three cliffs and the
// autumn and winter weather particles.
namespace ZarizadirEzoder {

void CreateSeasonSceneObjects();

// Under the interface camera "UIRoot/UICamera" (nothing without one): the
// full-screen "CrossDissolve/Texture" that shows the screenshot a season
// change or a reconnect fades away, above the realm view and below the
// panels; and the full-screen "Render2Texture" that shows the realm camera's
// picture when it draws into a texture. Both start inactive.
void CreateScreenTextureWidgets();

}  // namespace ZarizadirEzoder
