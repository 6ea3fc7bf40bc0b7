/*
 * Ties labels to text numbers and writes their texts into the layout tree. Bindings come from the
 * constructor or from Bind; Listen registers each with the tree, and activations then lead through
 * Refresh to the translation table. The tree, texts and table are held by reference and must
 * outlive this object.
 */
#include "ui/text/LabelTranslator.h"

namespace quillor {

LabelTranslator::LabelTranslator(LayoutTree& tree, const GameLayout& layout, const UiData& texts,
                                 const TranslateObject& table)
    : tree_(tree), texts_(texts), table_(table) {
    for (const GameLayout::TranslatedLabel& entry : layout.TranslatedLabels()) {
        const int number = texts.TextNumber(entry.key);
        if (number < 0) {
            unknownKeys_.push_back(entry.key);
            continue;
        }
        Binding binding{entry.label, {}};
        binding.text.indexString = number;
        bindings_.push_back(binding);
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) Listen(i);
}

bool LabelTranslator::Bind(LayoutHandle label, const std::string& key) {
    const int number = texts_.TextNumber(key);
    if (number < 0) {
        unknownKeys_.push_back(key);
        return false;
    }
    Binding binding{label, {}};
    binding.text.indexString = number;
    bindings_.push_back(binding);
    Listen(bindings_.size() - 1);
    return true;
}

void LabelTranslator::Listen(std::size_t i) {
    // Captures the index, not a reference: a later Bind may reallocate bindings_, while indices
    // stay valid because bindings are only appended.
    tree_.AddActiveListener(bindings_[i].label, [this, i](LayoutHandle, bool shown) {
        if (shown) Refresh(bindings_[i]);
    });
    // Fills the text now, even for a hidden label.
    Refresh(bindings_[i]);
}

void LabelTranslator::RefreshVisible() {
    for (const Binding& binding : bindings_) {
        if (tree_.ActiveInHierarchy(binding.label)) Refresh(binding);
    }
}

void LabelTranslator::Refresh(const Binding& binding) {
    if (LayoutObject* label = tree_.Get(binding.label)) label->text = binding.text.LabelText(table_);
}

}  // namespace quillor
