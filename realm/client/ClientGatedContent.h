#pragma once
// The client side of the gated content: the requirement text of a locked
// content, the first master among the honour-level rewards, and the removal
// of an unlock once its celebration has been accepted.
#include <optional>
#include <string>
#include <vector>

#include "realm/model/GatedContent.h"

namespace ZarizadirEzoder {

class ClientRealmState;

// The texts of one unlock celebration; the bullet points are id names.
class GatedContentUnlockDetails {
 public:
  GatedContentUnlockDetails(std::string title, std::string header, std::string description,
                            std::vector<std::string> bulletPoints)
      : Title(std::move(title)), Header(std::move(header)), Description(std::move(description)),
        BulletPoints(std::move(bulletPoints)) {}
  std::string Title;
  std::string Header;
  std::string Description;
  std::vector<std::string> BulletPoints;
};

class ClientGatedContent final : public VorudizovEdade::GatedContent {
 public:
  explicit ClientGatedContent(ClientRealmState& realmState);
  ClientGatedContent(TextReader& reader, ClientRealmState& realmState);

  // The pending list loses the first occurrence of the unlock being offered.
  void Initialise();
  // Removes the first occurrence; nothing when it is not pending.
  void RemoveLastUnlocked(GatedContentType content);

  GatedContentUnlockDetails GetUnlockDetails(GatedContentType content) const;
  std::string UnlockedTitle(GatedContentType content) const;
  std::string GetHeaderLabel(GatedContentType content) const;
  std::string UnlockedHeader(GatedContentType content) const { return GetHeaderLabel(content); }
  std::string GetDescriptionLabel(GatedContentType content) const;
  std::string UnlockedDescription(GatedContentType content) const { return GetDescriptionLabel(content); }
  // Id names, Unit1 (or Benefit1) first; empty for contents without bullets.
  static std::vector<std::string> UnlockedBulletPoints(GatedContentType content);

  std::optional<std::string> UnlockRequirementsText(GatedContentType contentType) const override;
  // The first content rewarded by an honour level whose name begins with
  // "Master"; value 0 when there is none.
  GatedContentType FirstMasterUnlock() const;

 private:
  ClientRealmState& State() const;
};

}  // namespace ZarizadirEzoder
