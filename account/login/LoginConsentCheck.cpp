/*
 * Obtains the player's legal consent by instantiating one of three prefabs and running the legal
 * component on it. Start picks the prefab by flow, remembers its object and gives the component a
 * callback that passes the answer to the caller. The destructor destroys the object, so it lasts
 * no longer than the check.
 */
#include "account/login/Login.h"

#include "account/legal/LegalConstants.h"
#include "account/legal/LegalServicesCheckDevice.h"
#include "account/legal/LegalServicesCheckLogin.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"

namespace ZarizadirEzoder {

namespace {

// One legal component, instantiated from its resource; its object goes
// with the check.
class LegalComponentCheck final : public ILoginConsentCheck {
 public:
  ~LegalComponentCheck() override {
    if (engine::SceneObject* object = m_object.get()) engine::destroy(object);
  }

  void Start(Flow flow, const std::string& userName, Completed completed) override {
    const char* path = flow == Flow::UpdateDocuments ? LegalConstants::c_legalServiceUpdatersPath
                       : flow == Flow::CheckAccount  ? LegalConstants::c_legalServicesCheckLoginPath
                                                     : LegalConstants::c_legalServicesCheckDevicePath;
    // A prefab that does not load leaves the object null; the chosen case then finds no component
    // and control reaches the error at the end.
    auto prefab = engine::Resources::load<engine::Prefab>(path);
    engine::SceneObject* object = prefab ? engine::instantiate(*prefab) : nullptr;
    if (object) m_object = engine::Handle<engine::SceneObject>(object);
    switch (flow) {
      case Flow::UpdateDocuments:
        // A branch that starts its component returns, so the refusal after the switch is not
        // reported as well.
        if (auto* updater = object ? object->get_component<AutomaticLegalServiceUpdater>() : nullptr) {
          // The documents the user had accepted are brought up to date in
          // the background; the consent stands either way.
          updater->AutomaticUpdateLegalDocumentation(userName, [completed] { completed(true); });
          return;
        }
        break;
      case Flow::CheckAccount:
        if (auto* check = object ? object->get_component<LegalServicesCheckLogin>() : nullptr) {
          // Only the first flag, the acceptance, is passed on; the second is dropped.
          check->TriggerFlow(true, userName, [completed](bool accepted, bool) { completed(accepted); });
          return;
        }
        break;
      case Flow::CheckDevice:
        if (auto* check = object ? object->get_component<LegalServicesCheckDevice>() : nullptr) {
          check->TriggerFlow(true, [completed](bool accepted, bool) { completed(accepted); });
          return;
        }
        break;
    }
    engine::log::error("The consent check \"{}\" is missing: the consent is not given", path);
    // A consent that could not be asked for counts as refused, and the caller still gets an
    // answer, here before Start returns.
    completed(false);
  }

 private:
  engine::Handle<engine::SceneObject> m_object;
};

}  // namespace

std::unique_ptr<ILoginConsentCheck> Login::CreateConsentCheck() { return std::make_unique<LegalComponentCheck>(); }

}  // namespace ZarizadirEzoder
