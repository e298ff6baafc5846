#pragma once
// Replacing a file's whole content so that a crash at any moment leaves
// either the old file or the new one, never a part of each: the text goes to
// a temporary file beside the target ("<file>.tmp"), which is then renamed
// over it. Durable writes also flush the file and the rename to the disk, so
// they survive a power cut too; without, they survive a crash of the process.

#include <filesystem>
#include <string>

namespace engine {

/// Who may read the file once written: the usual permissions, or its owner only (for secrets such as a stored
/// sign-in, which the temporary file must not expose either).
enum class FileAccess { Default, OwnerOnly };

/// Creates missing folders on the way. Returns an error message, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text, bool durable = true,
                                FileAccess access = FileAccess::Default);

} // namespace engine
