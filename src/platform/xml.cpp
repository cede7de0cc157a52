/*
 * Parses XML text with pugixml, then measures its nesting, and hands out the document only when
 * both checks pass.
 */
#include "platform/xml.h"

namespace platform {

namespace {

// The deepest element below node, walked without recursion.
int Depth(const pugi::xml_node& root) {
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    // Children of root count as level 1, so an element inside the top element gives 2.
    if (node) depth = 1;
    while (node) {
        // Text and other non-element nodes are walked but do not add to the result.
        if (node.type() == pugi::node_element && depth > deepest) deepest = depth;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        // Climbs out of finished branches until a node has a next sibling; arriving back at root
        // ends the walk.
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return deepest;
}

}  // namespace

std::shared_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string& problem,
                                             int maxDepth) {
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size());
    if (!result) {
        problem = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return nullptr;
    }
    // Elements at exactly maxDepth are still accepted.
    if (Depth(*document) > maxDepth) {
        problem = "elements nested deeper than " + std::to_string(maxDepth) + " levels";
        return nullptr;
    }
    return document;
}

}  // namespace platform
