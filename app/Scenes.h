#pragma once
// The scenes the client builds by code rather than from a scene file.

namespace engine {
class Transform;
}  // namespace engine

namespace ZarizadirEzoder {

// A scene's one-line message bar under the interface root, at height y in
// interface units: a header strip that hides the bar when clicked and the
// label "MessageLabel" over it, laid out as the login scene's bar; hidden
// until a message comes.
void CreateMessageBarNode(engine::Transform& uiRoot, const char* name, float y);

// The realm scene under the client's realm scene name, unless a scene file
// of that name exists.
void RegisterScenes();

}  // namespace ZarizadirEzoder
