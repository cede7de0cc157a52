// The desktop's fonts (see font_files.h): the installed ones, nothing to fetch.
#include "platform/font_files.h"

namespace platform {

FontFetch FontFiles::FetchCjkFont() {
    return FontFetch::Ready;
}

}  // namespace platform
