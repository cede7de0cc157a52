// A language file: any text is either a document with a "Resources" root whose texts can be
// looked up, or refused with a reason; nesting never exhausts the stack.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "screens/localization/LocalizationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const auto document = LocalizationManager::ParseLanguageText(fuzz::Text(data, size), problem);
    if (!document) {
        fuzz::Require(!problem.empty(), "a refused file says why");
        return 0;
    }
    const pugi::xml_node root = document->child("Resources");
    fuzz::Require(static_cast<bool>(root), "an accepted file has its root");
    LocalizationManager::FindTextForTag(root, "txt-ok");
    int looked = 0;
    for (pugi::xml_node node = root.first_child(); node && looked < 8;
         node = node.next_sibling(), ++looked)
        LocalizationManager::FindTextForTag(root, node.attribute("name").value());
    return 0;
}
