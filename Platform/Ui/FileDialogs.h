#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Ui {

/// The open dialog's options, bits of TOpenDialog::Options.
constexpr std::uint32_t ofHideReadOnly = 0x00000004;
constexpr std::uint32_t ofAllowMultiSelect = 0x00000200;
constexpr std::uint32_t ofPathMustExist = 0x00000800;
constexpr std::uint32_t ofFileMustExist = 0x00001000;
constexpr std::uint32_t ofEnableSizing = 0x00800000;

/// One file-open dialog: its settings before Execute, the chosen file after a confirmation.
class TOpenDialog
{
public:
    virtual ~TOpenDialog() = default;
    /// Shows the dialog modally on the main thread; true when the user confirmed a file,
    /// which FileName then holds. With ofAllowMultiSelect, Files holds every chosen file
    /// (FileName the first); without it Files holds the one file.
    virtual bool Execute() = 0;

    UString FileName;
    std::vector<UString> Files;
    /// "Text|pattern|Text|pattern…"
    UString Filter;
    /// 1-based.
    std::int32_t FilterIndex = 1;
    /// With its leading dot, or empty.
    UString DefaultExt;
    UString Title;
    /// The folder the dialog starts in when the file name names none; empty: the current one.
    UString InitialDir;
    /// The set of the dialog's open options.
    std::uint32_t Options = 0;
};

/// One file-save dialog: the fields of the open dialog, and whether replacing an existing
/// file asks first.
class TSaveDialog : public TOpenDialog
{
public:
    bool OverwritePrompt = false;
};

/// One folder picker: the folder to preselect before Execute, the chosen one after.
class TFolderDialog
{
public:
    virtual ~TFolderDialog() = default;
    /// Shows the picker modally on the main thread; true when the user chose a folder, which
    /// Folder then holds.
    virtual bool Execute() = 0;

    UString Folder;
    UString Title;
};

/// Makes the program's file dialogs. Headless the dialogs answer "cancelled"; tests install
/// scripted ones and the program the toolkit's.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    virtual std::unique_ptr<TOpenDialog> CreateOpenDialog() = 0;
    /// A picker that answers "cancelled" unless the dialogs offer their own.
    virtual std::unique_ptr<TFolderDialog> CreateFolderDialog();
    /// A save dialog that answers "cancelled" unless the dialogs offer their own.
    virtual std::unique_ptr<TSaveDialog> CreateSaveDialog();
};

/// Installs the dialogs the program shows; null goes back to the headless ones.
void SetFileDialogs(IFileDialogs* dialogs);
/// The installed dialogs, else the headless ones; never null.
IFileDialogs& GetFileDialogs();

}  // namespace Platform::Ui
