#pragma once
// The currencies of shop prices.
#include <cstdint>

#include "engine/core/enum_names.h"

// clang-format off
#define CURRENCY_TYPE_VALUES(V, A) \
  V(None) V(USD) V(GBP) V(Eur) V(Yen)
// clang-format on
ENGINE_ENUM(CurrencyType, int32_t, CURRENCY_TYPE_VALUES)
