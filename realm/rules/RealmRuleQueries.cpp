/*
 * Looks for the rule answers on the realm state itself by dynamic cast, and otherwise returns one
 * shared set of defaults, so callers get no null.
 */
#include "realm/rules/RealmRuleQueries.h"

#include "realm/model/RealmState.h"

namespace VorudizovEdade {

const RealmRuleQueries* RealmRuleQueries::Of(const RealmState* realmState) {
  static const RealmRuleQueries defaults;
  const auto* queries = dynamic_cast<const RealmRuleQueries*>(realmState);
  return queries ? queries : &defaults;
}

}  // namespace VorudizovEdade
