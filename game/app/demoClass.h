#pragma once

// The game's calls to its host: ads, the cross-promotion button and popup, sharing, the
// language code and the exit request. Each is a static host method called by name.
class demoClass {
public:
    static void WUXOPromotion_ShowMoreButton();
    static void WUXOPromotion_HideMoreButton();
    static void WUXOPromotion_ShowHomeScreenPopup(bool onMainScreen);
    static void ShowFullScreenAd();
    static void My_LanguageCodeIs(int id);
    static void Open_Share_Sheet();
    static void ExitRequest();
    // Kept for the host's banner and promotion set-up; the host needs nothing from the game.
    static void Initialize_AdmobBanner() {}
    static void LoadWUXOPromotion() {}
};
