#pragma once
// The battle-launch panels' stands are part of UIArmyLayout; the older name
// stays for code written against it.
#include "ui/panels/UIArmyLayout.h"

namespace ZarizadirEzoder {

using UIArmyLayoutStands = UIArmyLayout;

}  // namespace ZarizadirEzoder
