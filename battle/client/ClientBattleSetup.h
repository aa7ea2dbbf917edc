#pragma once
// The battle's settings records live with the battle setup one floor down;
// this path stays for the callers that still include it here.
#include "battle/setup/ClientBattleSetup.h"
