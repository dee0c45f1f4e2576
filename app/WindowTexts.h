// The windows' own fixed texts that both toolkits show, kept together where
// they can be checked at a glance. The title is in the table of controls.
#pragma once

#include <string>
#include <string_view>

namespace norwelt::app {

// The route dialog's warnings; "%1" stands for the drive or the folder, as shown.
inline constexpr std::u16string_view DriveNotReady = u"Le lecteur %1 n'est pas prêt.";
inline constexpr std::u16string_view FolderUnreadable = u"Le dossier %1 ne peut pas être lu.";

// `text` with its "%1" replaced by `name`; a "%1" inside the name stays as it is.
std::u16string WithName(std::u16string_view text, std::u16string_view name);

}  // namespace norwelt::app
