// The FLTK backend's controls: FLTK widgets in the form's window that show the platform's control
// state. FLTK never gives them the keyboard: the form takes every key and runs the dialog keys,
// and the widgets draw the focus that the form records.
#include "platform/Backend.h"
#include "platform/Dpi.h"
#include "platform/NativeDeleter.h"
#include "platform/TButton.h"
#include "platform/TForm.h"
#include "platform/TLabel.h"
#include "platform/TScrollBar.h"
#include "platform/fltk/FltkNative.h"
#include "platform/fltk/FltkState.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>
#include <vector>

// The widget is owned by the form's window, which deletes its children with itself.
struct TControlNative {
    Fl_Widget* widget = nullptr;
};

template struct TNativeDeleter<TControlNative>;

namespace {

// A description's font height is the character cell; FLTK sizes a font by its em, which for the
// Arial family is about 7/8 of the cell.
int FltkFontSize(int32_t cellHeight) {
    return int(cellHeight - (cellHeight + 4) / 8);
}

// Windows's thumb of a scroll bar without a page size, at 96 pixels per inch.
constexpr int32_t kThumbWidth = 17;

Fl_Font DescribedFont(const TFontDescription& font) {
    return FltkFont(std::string(font.Bold ? "B" : " ") + font.Name);
}

// The three-dimensional sunken edge of Windows, two pixels wide, around a filled client area.
void DrawSunkenEdge(int x, int y, int w, int h) {
    const auto line = [](Fl_Color c, int x0, int y0, int x1, int y1) {
        fl_color(c);
        fl_line(x0, y0, x1, y1);
    };
    const Fl_Color shadow = fl_rgb_color(128, 128, 128), dark = fl_rgb_color(64, 64, 64);
    const Fl_Color light = fl_rgb_color(255, 255, 255), face = fl_rgb_color(192, 192, 192);
    line(shadow, x, y + h - 2, x, y);
    line(shadow, x, y, x + w - 2, y);
    line(light, x, y + h - 1, x + w - 1, y + h - 1);
    line(light, x + w - 1, y + h - 1, x + w - 1, y);
    line(dark, x + 1, y + h - 3, x + 1, y + 1);
    line(dark, x + 1, y + 1, x + w - 3, y + 1);
    line(face, x + 1, y + h - 2, x + w - 2, y + h - 2);
    line(face, x + w - 2, y + h - 2, x + w - 2, y + 1);
}

class FltkPanel : public Fl_Box {
public:
    FltkPanel(const TControl& c, const TRect& r)
        : Fl_Box(r.Left, r.Top, int(r.Width()), int(r.Height())), bordered_(c.ClientInset() > 0) {
        box(FL_FLAT_BOX);
    }
    void draw() override {
        fl_color(color());
        fl_rectf(x(), y(), w(), h());
        if (bordered_) {
            DrawSunkenEdge(x(), y(), w(), h());
        }
        draw_label();
    }

private:
    bool bordered_;
};

class FltkButton : public Fl_Button {
public:
    FltkButton(TButton* c, const TRect& r)
        : Fl_Button(r.Left, r.Top, int(r.Width()), int(r.Height())), control_(c) {}

    int handle(int event) override {
        if (event == FL_KEYBOARD || event == FL_FOCUS) {
            return 0;
        }
        if (event == FL_PUSH) {
            control_->SetFocus();
        }
        return Fl_Button::handle(event);
    }

    void draw() override {
        int x0 = x(), y0 = y(), w0 = w(), h0 = h();
        if (Active()) {
            // The button that Enter presses wears a black frame.
            fl_color(FL_BLACK);
            fl_rect(x0, y0, w0, h0);
            ++x0, ++y0, w0 -= 2, h0 -= 2;
        }
        draw_box(value() ? FL_DOWN_BOX : FL_UP_BOX, x0, y0, w0, h0, color());
        draw_label(x0, y0, w0, h0);
        if (control_->Focused()) {
            fl_color(FL_BLACK);
            fl_line_style(FL_DOT);
            fl_rect(x0 + 3, y0 + 3, w0 - 6, h0 - 6);
            fl_line_style(0);
        }
    }

private:
    bool Active() const {
        if (control_->Focused()) {
            return true;
        }
        return control_->Default() &&
               ControlAs<TButton>(control_->Form()->ActiveControl()) == nullptr;
    }

    TButton* control_;
};

class FltkScrollBar : public Fl_Scrollbar {
public:
    FltkScrollBar(TScrollBar* c, const TRect& r)
        : Fl_Scrollbar(r.Left, r.Top, int(r.Width()), int(r.Height())), control_(c) {}

    int handle(int event) override {
        if (event == FL_KEYBOARD || event == FL_FOCUS || event == FL_SHORTCUT) {
            return 0;
        }
        if (event == FL_PUSH) {
            control_->SetFocus();
        }
        const int used = Fl_Scrollbar::handle(event);
        // FLTK's slider takes the focus on a click; the keys stay the form's.
        if (Fl::focus() == this) {
            Fl::focus(window());
        }
        return used;
    }

    void draw() override {
        Fl_Scrollbar::draw();
        if (control_->Focused()) {
            // Windows shows a focused scroll bar by a blinking thumb; a dotted frame stays put.
            fl_color(FL_BLACK);
            fl_line_style(FL_DOT);
            fl_rect(x(), y(), w(), h());
            fl_line_style(0);
        }
    }

private:
    TScrollBar* control_;
};

void ButtonClicked(Fl_Widget*, void* data) {
    static_cast<TButton*>(data)->Press();
}

void ScrollBarMoved(Fl_Widget* widget, void* data) {
    // FLTK has moved the value already (arrow, track click, thumb drag); the bar follows it.
    auto* bar = static_cast<TScrollBar*>(data);
    bar->Scroll(TScrollCode::scTrack, static_cast<Fl_Scrollbar*>(widget)->value());
}

Fl_Widget* MakeScrollBar(TScrollBar* bar, const TRect& r) {
    auto* w = new FltkScrollBar(bar, r);
    w->type(FL_HORIZONTAL);
    w->bounds(bar->Min(), bar->Max());
    w->step(1);
    w->linesize(int(bar->SmallChange()));
    const int track = std::max(w->w() - 2 * w->h(), 1);
    const int32_t thumb = Dpi::Scale(kThumbWidth, bar->Form()->PixelsPerInch());
    w->slider_size(std::min(1.0, double(thumb) / track));
    w->value(bar->Position());
    w->color(fl_rgb_color(224, 224, 224));
    w->selection_color(fl_rgb_color(192, 192, 192));
    w->when(FL_WHEN_CHANGED);
    w->callback(ScrollBarMoved, bar);
    return w;
}

Fl_Widget* MakeButton(TButton* button, const TRect& r) {
    auto* w = new FltkButton(button, r);
    w->color(fl_rgb_color(192, 192, 192));
    w->labelcolor(FL_BLACK);
    w->callback(ButtonClicked, button);
    return w;
}

Fl_Widget* MakePanel(TControl* c, const TRect& r) {
    auto* w = new FltkPanel(*c, r);
    w->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    w->color(FltkColor(c->Description().Color));
    return w;
}

Fl_Widget* MakeLabel(const TRect& r) {
    auto* w = new Fl_Box(r.Left, r.Top, int(r.Width()), int(r.Height()));
    w->box(FL_NO_BOX);
    w->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    return w;
}

Fl_Widget* MakeWidget(TControl* c) {
    const TRect r = c->BoundsInForm();
    switch (c->Kind()) {
    case TControlKind::ScrollBar:
        return MakeScrollBar(ControlAs<TScrollBar>(c), r);
    case TControlKind::Button:
        return MakeButton(ControlAs<TButton>(c), r);
    case TControlKind::Panel:
        return MakePanel(c, r);
    case TControlKind::Label:
        break;
    }
    return MakeLabel(r);
}

// An auto-sized label is as wide as its text.
void FitLabel(const TControl* c, Fl_Widget* w) {
    const auto* label = ControlAs<TLabel>(c);
    if (label == nullptr || !label->AutoSize() || fl_display == nullptr) {
        return;
    }
    fl_font(w->labelfont(), w->labelsize());
    const std::string text = c->DisplayText();
    w->size(int(fl_width(text.c_str())) + 1, w->h());
}

} // namespace

// Registered on first use, after FLTK's own.
Fl_Font FltkFont(const std::string& name) {
    auto& fonts = FltkData().fonts;
    size_t i = 0;
    while (i < fonts.size() && *fonts[i] != name) {
        ++i;
    }
    const Fl_Font index = Fl_Font(FL_FREE_FONT + int(i));
    if (i == fonts.size()) {
        fonts.push_back(std::make_unique<const std::string>(name));
        // FLTK keeps the pointer: the name stays where it is until the process ends.
        Fl::set_font(index, fonts.back()->c_str());
    }
    return index;
}

TShiftState Backend::KeyboardShiftState() {
    const int state = Fl::event_state();
    TShiftState s = 0;
    s |= (state & FL_SHIFT) ? ssShift : 0;
    s |= (state & FL_CTRL) ? ssCtrl : 0;
    s |= (state & FL_ALT) ? ssAlt : 0;
    return s;
}

void Backend::CreateControlWidget(TControl& control, TNativePtr<TControlNative>& native) {
    native.reset(new TControlNative);
    Fl_Group* const current = Fl_Group::current();
    Fl_Group::current(nullptr);
    Fl_Widget* w = MakeWidget(&control);
    Fl_Group::current(current);
    TForm* form = control.Form();
    const TFontDescription& font = form->Description().Font;
    w->labelfont(DescribedFont(font));
    w->labelsize(FltkFontSize(font.Height));
    if (control.Kind() != TControlKind::Button) {
        w->labelcolor(FltkColor(font.Color));
    }
    w->clear_visible_focus();
    w->copy_label(control.Caption().c_str());
    FitLabel(&control, w);
    form->Native()->window->add(w);
    native->widget = w;
}

void Backend::ShowControlChange(TControl& control, TControlChange change) {
    if (control.Native() == nullptr || control.Native()->widget == nullptr) {
        return;
    }
    Fl_Widget* w = control.Native()->widget;
    if (change == TControlChange::Caption) {
        w->copy_label(control.Caption().c_str());
    }
    if (const auto* bar = ControlAs<TScrollBar>(&control)) {
        auto* scrollbar = static_cast<Fl_Scrollbar*>(w);
        if (scrollbar->value() != bar->Position()) {
            scrollbar->value(bar->Position());
        }
    }
    w->redraw();
    // Which button wears the default frame follows the focus.
    for (TControl* c : control.Form()->Controls()) {
        if (c->Kind() == TControlKind::Button && c->Native() != nullptr &&
            c->Native()->widget != nullptr) {
            c->Native()->widget->redraw();
        }
    }
}
