// The toolkit's own texts (the file dialog's buttons and labels) in Japanese,
// as the rest of the window is.
#pragma once

namespace kirimine {

// Installs the toolkit's Japanese translations into the running application;
// false when they are not installed on this system (the texts stay English).
bool installToolkitTranslations();

}  // namespace kirimine
