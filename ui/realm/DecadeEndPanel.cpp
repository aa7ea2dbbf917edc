/*
 * Fills the panel from the client state when it is shown and releases everything again when it
 * hides. Show builds a HeroDisplay for both hero types, and each writes its own texts and asks the
 * texture manager for a crest and a portrait, which are drawn through a callback into the display.
 * The closing sentence is put together from the names the displays kept, so it has to be written
 * after they are built. The displays hold plain pointers to the category details and the texture
 * manager, and both must outlive them.
 */
#include "ui/realm/DecadeEndPanel.h"

#include <cctype>

#include "base/CompositeFormat.h"
#include "engine/ui/sprite.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "realm/client/ClientRealmState.h"
#include "shell/ClientServices.h"
#include "shell/DynamicTexture.h"
#include "shell/EngineRenderTexture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/RenderTextureWidgets.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const char* NodeNameOf(::HeroType type) {
  return type == ::HeroType::SaintProtector ? "SaintProtector" : "GreatestDuelist";
}

}  // namespace

// ---- one hero ----------------------------------------------------------------------------------------

DecadeEndPanel::HeroDisplay::HeroDisplay(engine::Transform* node, const ::HeroCategoryDetails* category,
                                         DynamicTextureManager* textures)
    : m_transform(node), m_heroCategoryDetails(category), m_textureManager(textures) {
  const ::HeroType type = category ? category->HeroType() : ::HeroType::SaintProtector;
  const ::HeroDetails* hero = category ? category->TopHeroDetails() : nullptr;
  SetText(ComponentAt<engine::ui::Label>(node, "TitleName"),
          Localize(type == ::HeroType::SaintProtector ? L::Heroes_Header_SaintProtector
                                                      : L::Heroes_Header_GreatestDuelist));
  engine::Transform* details = Find(node, "Details");
  // A category without a hero (the server sent none): its title only.
  m_hasHero = hero != nullptr;
  PanelNodes::ShowNode(details, m_hasHero);
  // The pictures stand beside the details: without a hero they would show
  // as blank squares.
  PanelNodes::ShowNode(Find(node, "PortraitImage"), m_hasHero);
  PanelNodes::ShowNode(Find(node, "CrestImage"), m_hasHero);
  // Leaving here keeps m_playerName empty, which ClosingSentence reads as a missing name, and both
  // texture pointers null, so the destructor has nothing to give back.
  if (!hero) return;
  m_playerName = UpperCase(hero->Name());
  SetText(ComponentAt<engine::ui::Label>(details, "Name"), m_playerName);
  // The duelist's text takes two values, the count and the rank, while the protector's takes the
  // count alone.
  SetText(ComponentAt<engine::ui::Label>(details, "ActionDesc"),
          type == ::HeroType::GreatestDuelist
              ? StringFormat(Localize(L::Heroes_Header_DuelsWon), hero->ActionCount(), hero->PvPRank())
              : StringFormat(Localize(L::Heroes_Header_PledgesMade), hero->ActionCount()));
  if (!m_textureManager) return;
  // Both callbacks capture this, so the display must stay at one address and its textures must be
  // destroyed before it goes. The deleted copy operations and the destructor see to that.
  m_crestTexture = m_textureManager->CreateTexture([this] { return RenderPicture("CrestImage", true); });
  m_portraitTexture = m_textureManager->CreateTexture([this] { return RenderPicture("PortraitImage", false); });
}

DecadeEndPanel::HeroDisplay::~HeroDisplay() {
  DestroyTexture(m_portraitTexture, "PortraitImage");
  DestroyTexture(m_crestTexture, "CrestImage");
}

// Draws one picture at the size its widget has now and puts it on the widget. The hero is looked
// up again at each call instead of being kept from the constructor. Null is returned when the
// hero, the widget or the texture is missing.
std::shared_ptr<IRenderTexture> DecadeEndPanel::HeroDisplay::RenderPicture(const char* widgetName, bool crest) {
  const ::HeroDetails* hero = m_heroCategoryDetails ? m_heroCategoryDetails->TopHeroDetails() : nullptr;
  auto* widget = ComponentAt<engine::ui::TextureWidget>(m_transform.get(), widgetName);
  if (!hero || !widget) return nullptr;
  ClientServices& services = ClientServices::Get();
  std::shared_ptr<IRenderTexture> texture =
      services.Graphics->CreateRenderTexture(static_cast<int>(widget->width()), static_cast<int>(widget->height()));
  if (!texture) return nullptr;
  texture->SetName(crest ? "DecadeHeroCrest" : "DecadeHeroPortrait");
  if (crest)
    services.Crests->RenderCrest(*texture, hero->CrestAttributes(), CrestPreviewType::RoundShield);
  else
    services.Portraits->RenderPortrait(*texture, hero->PortraitAttributes());
  RenderTextureWidgets::Show(widget, texture);
  return texture;
}

// The widget lets go of the texture first, so it does not go on pointing at a destroyed one. The
// pointer is taken by reference and set to null, which makes a second call do nothing.
void DecadeEndPanel::HeroDisplay::DestroyTexture(DynamicTexture*& texture, const char* widgetName) {
  if (!texture) return;
  if (auto* widget = ComponentAt<engine::ui::TextureWidget>(m_transform.get(), widgetName))
    widget->set_main_texture(nullptr);
  if (m_textureManager) m_textureManager->DestroyTexture(texture);
  texture = nullptr;
}

// ---- the panel ---------------------------------------------------------------------------------------

DecadeEndPanel::DecadeEndPanel(::ZarizadirEzoder::PanelManager& manager, DynamicTextureManager* textures)
    : GamePanel(manager, GamePanelType::DecadeEndPanel), m_textures(textures) {
  SetTitle(L::VellmoorArchiveEntry_Title);
  InitialiseButton("Confirm", [this](engine::SceneObject&) { OnConfirmClicked(); }, {}, std::nullopt);
}

DecadeEndPanel::~DecadeEndPanel() = default;

// Null before the first Show and after Hide, so callers have to check.
const DecadeEndPanel::HeroDisplay* DecadeEndPanel::Display(::HeroType type) const {
  const auto index = static_cast<size_t>(type);
  return index < m_heroDisplays.size() ? m_heroDisplays[index].get() : nullptr;
}

// The equality test covers one player holding both titles: "A" and "A" give the sentence for one
// player, as do "A" and an empty name, while "A" and "B" give the sentence for two. Two empty
// names give an empty text.
std::string DecadeEndPanel::ClosingSentence(const std::string& saintProtector, const std::string& greatestDuelist) {
  if (saintProtector.empty() && greatestDuelist.empty()) return {};
  // One name missing: the sentence of the one hero there is.
  if (saintProtector == greatestDuelist || saintProtector.empty() || greatestDuelist.empty())
    return StringFormat(Localize(L::VellmoorArchiveEntry_Description_OnePlayer),
                        saintProtector.empty() ? greatestDuelist : saintProtector);
  return StringFormat(Localize(L::VellmoorArchiveEntry_Description), saintProtector, greatestDuelist);
}

void DecadeEndPanel::Show(bool fade) {
  GamePanel::Show(fade);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  for (::HeroType type : {::HeroType::SaintProtector, ::HeroType::GreatestDuelist}) {
    // The type's value is the index into an array of two, so the two hero types must keep the
    // values 0 and 1.
    std::unique_ptr<HeroDisplay>& display = m_heroDisplays[static_cast<size_t>(type)];
    // A repeated Show keeps the displays it finds; Hide empties them, so the next opening reads
    // the heroes afresh.
    if (display) continue;
    display = std::make_unique<HeroDisplay>(Find(Transform(), NodeNameOf(type)),
                                            state ? state->GetHeroCategoryDetails(type) : nullptr, m_textures);
  }
  WriteClosingSentence();
  // Cleared at once, so the interface does not open the panel again.
  if (state) state->ClearDecadeEnded();
}

void DecadeEndPanel::WriteClosingSentence() {
  const HeroDisplay* saint = Display(::HeroType::SaintProtector);
  const HeroDisplay* duelist = Display(::HeroType::GreatestDuelist);
  SetText(ComponentAt<engine::ui::Label>(Transform(), "Result"),
          ClosingSentence(saint ? saint->PlayerName() : std::string(), duelist ? duelist->PlayerName() : std::string()));
}

// The displays, and with them their textures, go at once even when a fade was asked for. The check
// at the top makes hiding a hidden panel do nothing.
void DecadeEndPanel::Hide(bool fade) {
  if (State() == StateType::Hidden) return;
  GamePanel::Hide(fade);
  for (std::unique_ptr<HeroDisplay>& display : m_heroDisplays) display.reset();
}

// Without a client state no order is sent, but the panel still closes.
void DecadeEndPanel::OnConfirmClicked() {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueEndOfDecadeAcceptedOrder();
  PanelManager().HideCurrentPanel(false);
}

}  // namespace ZarizadirEzoder
