#pragma once

#include <QString>

// What a user may ask of the program from a shell instead of a window: "--help" or "--version".
// Either is answered on stdout before Qt starts, with no window and no display; the first of
// them wins, and every other argument is still ignored.
enum class InformationRequest { None, Help, Version };

InformationRequest informationRequestFromArguments(int argc, const char *const argv[]);

// What "--help" prints for the program of this name: its options, one a line.
QString usageText(const QString &productName);
