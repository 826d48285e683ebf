#pragma once

// The Windows virtual-key codes the game asks for by name. Letters and digits are their
// ASCII upper-case codes ('A' = 0x41, '1' = 0x31).
namespace KRN::Keys {

inline constexpr int LeftMouse = 0x01;
inline constexpr int RightMouse = 0x02;
inline constexpr int MiddleMouse = 0x04;
inline constexpr int X1Mouse = 0x05;
inline constexpr int X2Mouse = 0x06;
inline constexpr int Backspace = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Enter = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Alt = 0x12;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Delete = 0x2E;
inline constexpr int F1 = 0x70;
inline constexpr int LeftShift = 0xA0;
inline constexpr int RightShift = 0xA1;
inline constexpr int LeftControl = 0xA2;
inline constexpr int RightControl = 0xA3;
inline constexpr int LeftAlt = 0xA4;
inline constexpr int RightAlt = 0xA5;
// The key left of 1 on a US layout: opens the developer console.
inline constexpr int GraveAccent = 0xC0;

}  // namespace KRN::Keys
