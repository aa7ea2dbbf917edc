#pragma once
// Letterboxing: keeps the main and interface cameras inside the aspect
// ratios 4:3 to 2:1 by centring their viewports with bands at the sides that
// exceed that range. It acts only in builds for web, social arcades and the
// Windows store; in this build it holds no cameras and Update does nothing.
#include <functional>
#include <string>
#include <vector>

namespace ZarizadirEzoder {

// A normalised viewport: 0..1 from the bottom left.
struct CameraViewport {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
};

class CameraBandsAdjust {
 public:
  // Sets one camera's viewport.
  using ViewportSetter = std::function<void(const CameraViewport&)>;

  CameraBandsAdjust();
  // Gives every camera present the safe viewport of the current screen.
  void Update();

  // The largest size inside the screen with an aspect between 4:3 and 2:1.
  static void SafeScreenSize(float& width, float& height);
  static void SafeScreenSize(float screenWidth, float screenHeight, float& width, float& height);
  // The centred viewport of the safe size on a screen of that size.
  static CameraViewport SafeViewport(float screenWidth, float screenHeight);

 private:
  // The main camera and the interface camera "UIRoot/UICamera"; empty here.
  std::vector<ViewportSetter> m_cameras;
};

// Device questions of the legal-consent and promotion components.
class IDeviceUtils {
 public:
  virtual ~IDeviceUtils() = default;
  virtual std::string GetDeviceCountryCode() = 0;
  virtual bool IsInitialised() = 0;
  virtual void Initialise() = 0;
};

class DeviceUtils final : public IDeviceUtils {
 public:
  // ISO 3166-1 alpha-2; "GB" on this build.
  std::string GetDeviceCountryCode() override { return "GB"; }
  bool IsInitialised() override { return true; }
  void Initialise() override {}
};

}  // namespace ZarizadirEzoder
