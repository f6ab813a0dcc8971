/*
 * Searches the popup layer before the screen layer, each from last child to first, and hands Back
 * to the first BaseUI found showing.
 */
#include "screens/PopupStack.h"

BaseUI* PopupStack::TopmostShowing(const engine::Object* screens, const engine::Object* popups) {
    for (const engine::Object* layer : {popups, screens}) {
        // An absent layer counts as empty; testing before the decrement keeps the unsigned index
        // from wrapping at zero.
        for (std::size_t i = layer != nullptr ? layer->ChildCount() : 0; i-- > 0;) {
            BaseUI* ui = layer->Child(i).GetComponent<BaseUI>();
            if (ui != nullptr && ui->IsShowing()) {
                return ui;
            }
        }
    }
    return nullptr;
}

void PopupStack::RouteBack(const engine::Object* screens, const engine::Object* popups) {
    if (BaseUI* top = TopmostShowing(screens, popups)) {
        top->OnBack();
    }
}
