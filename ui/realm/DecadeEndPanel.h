#pragma once
// The announcement at the end of a decade of the hero chronicle: the
// decade's saint protector and greatest duelist with name, portrait, crest
// and achievement, and a closing sentence naming them. Confirming tells the
// server the end of the decade was seen.
#include <array>
#include <memory>
#include <string>

#include "quests/shared/HeroType.h"
#include "ui/framework/GamePanel.h"

class HeroCategoryDetails;

namespace ZarizadirEzoder {

class DynamicTexture;
class DynamicTextureManager;
class IRenderTexture;

class DecadeEndPanel : public GamePanel {
 public:
  // One hero's part of the panel: its node is the panel's child named like
  // the hero type.
  class HeroDisplay {
   public:
    HeroDisplay(engine::Transform* node, const ::HeroCategoryDetails* category, DynamicTextureManager* textures);
    ~HeroDisplay();
    HeroDisplay(const HeroDisplay&) = delete;
    HeroDisplay& operator=(const HeroDisplay&) = delete;

    // The hero's name in upper case; empty for a category without a hero.
    const std::string& PlayerName() const { return m_playerName; }
    bool HasHero() const { return m_hasHero; }
    bool HasTextures() const { return m_portraitTexture || m_crestTexture; }

   private:
    std::shared_ptr<IRenderTexture> RenderPicture(const char* widgetName, bool crest);
    void DestroyTexture(DynamicTexture*& texture, const char* widgetName);

    std::string m_playerName;
    bool m_hasHero = false;
    engine::Handle<engine::Transform> m_transform;
    const ::HeroCategoryDetails* m_heroCategoryDetails = nullptr;
    DynamicTextureManager* m_textureManager = nullptr;
    DynamicTexture* m_portraitTexture = nullptr;
    DynamicTexture* m_crestTexture = nullptr;
  };

  DecadeEndPanel(::ZarizadirEzoder::PanelManager& manager, DynamicTextureManager* textures);
  ~DecadeEndPanel() override;

  bool UserMustClose() const override { return true; }
  void Show(bool fade) override;
  void Hide(bool fade) override;
  void OnConfirmClicked();

  const HeroDisplay* Display(::HeroType type) const;
  // The closing sentence for the two heroes' upper-case names.
  static std::string ClosingSentence(const std::string& saintProtector, const std::string& greatestDuelist);

 private:
  void WriteClosingSentence();

  DynamicTextureManager* m_textures;
  std::array<std::unique_ptr<HeroDisplay>, 2> m_heroDisplays;
};

}  // namespace ZarizadirEzoder
