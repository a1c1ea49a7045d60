// The keyboard as the PC gave it: plain keys as their CP866 code, extended
// keys as 0 followed by the scan code.
#pragma once

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanHome = 71;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanAltS = 31;

// Presents the screen when no key is waiting, then returns the next key
// byte. When the terminal is gone or a stop was requested it ends the
// program cleanly.
int ReadKey();
bool KeyPressed();
