// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "GumboTree.h"

#include <gumbo.h>
#include <string_view>
#include <vector>

namespace entiform {

namespace {

// Writes the parse tree of a page as text, so that two trees can be compared as strings. gumboTree
// skips a byte order mark, parses the page and passes the document node to writeNode, which calls
// itself for the children and appends to one shared string. Elements are closed with "</>", so
// that a child and a following sibling give different output.
void writeNode(const GumboNode* node, std::string& out)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        out += "#document\n";
        for (unsigned i = 0; i < node->v.document.children.length; ++i)
            writeNode(static_cast<const GumboNode*>(node->v.document.children.data[i]), out);
        break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        // A template node keeps its data in the same union member as an element.
        const GumboElement& element = node->v.element;
        out += "<" + std::to_string(element.tag_namespace) + ":";
        if (element.tag == GUMBO_TAG_UNKNOWN) {
            // The name as written: the start tag's text up to a space, "/" or ">" (attribute
            // values, which the edits change, follow it).
            GumboStringPiece tag = element.original_tag;
            // The call narrows the piece in place, so it is given a copy and the node stays as
            // parsed.
            gumbo_tag_from_original_text(&tag);
            const std::string_view text(tag.data, tag.length);
            out += text.substr(0, text.find_first_of(" \t\n\f\r/>"));
        } else {
            out += gumbo_normalized_tagname(element.tag);
        }
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            out += " " + std::string(a->name) + "=\"" + a->value + "\"";
        }
        out += ">\n";
        for (unsigned i = 0; i < element.children.length; ++i)
            writeNode(static_cast<const GumboNode*>(element.children.data[i]), out);
        out += "</>\n";
        break;
    }
    default:
        // The remaining kinds share the text member; the kind's number keeps a comment apart from
        // a text node with the same characters.
        out += "#" + std::to_string(node->type) + " " + node->v.text.text + "\n";
        break;
    }
}

} // namespace

std::string gumboTree(std::string_view page)
{
    if (page.starts_with("\xEF\xBB\xBF"))
        page.remove_prefix(3);
    GumboOptions options = kGumboDefaultOptions;
    // Keeps the parser from recording errors, which are not part of the output.
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, page.data(), page.size());
    std::string out;
    writeNode(output->document, out);
    // The tree belongs to the output, so it is freed only after writeNode has copied everything
    // into the string.
    gumbo_destroy_output(&options, output);
    return out;
}

} // namespace entiform
