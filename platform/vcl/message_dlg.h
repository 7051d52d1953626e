// MessageDlg: the framework's modal message box with a kind (its title and icon) and a
// choice of buttons, answering the button pressed as a modal result.
#pragma once

#include <rtl/set.h>

#include <cstdint>
#include <string>

namespace vcl {

enum class TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;

enum class TMsgDlgBtn : std::uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};
using enum TMsgDlgBtn;
using TMsgDlgButtons = Set<TMsgDlgBtn, std::uint16_t>;

// What a modal dialog answers: the button that closed it.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// Shows msg in a modal box titled after its kind ("Warning", "Error", "Information",
// "Confirm"; the application's name for mtCustom) with the buttons asked for, and answers the
// one pressed; mrCancel when the box is closed otherwise. helpCtx is kept for callers' sake and
// has no help behind it.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                        int helpCtx);

} // namespace vcl
