#pragma once
// Everything the realm scene controller's settings members name: the
// settings components of the realm scene, the ruined model loaders'
// interface, the cross-dissolve widget and the screenshot texture.
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "engine/ui/sprite.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientReferenceSetups.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "shell/RenderTextureInterface.h"
