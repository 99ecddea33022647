#include "platform/TForm.h"

#include "platform/Compose.h"
#include "platform/DialogKeys.h"
#include "platform/Dpi.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/TButton.h"
#include "platform/TEventReport.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"
#include "platform/TScrollBar.h"
#include "platform/TTimer.h"
#include "platform/Verify.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Only the down messages of the other buttons choose a button; any other message, the left-button
// one among them, counts as the left button.
TMouseButton ButtonOf(const TMessage& m) {
    switch (m.Msg) {
    case WM_RBUTTONDOWN:
        return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
        return TMouseButton::mbMiddle;
    case WM_XBUTTONDOWN:
        // Any extra button other than XBUTTON2 counts as the first extra button.
        return XButtonOf(m.WParam) == XBUTTON2 ? TMouseButton::mbExtra2 : TMouseButton::mbExtra1;
    default:
        return TMouseButton::mbLeft;
    }
}

// Turns the key flags of a mouse message into shift-state bits; Alt is not among the flags read
// here.
TShiftState MouseShift(TWParam wParam) {
    TShiftState s = 0;
    s |= (wParam & MK_LBUTTON) ? ssLeft : 0;
    s |= (wParam & MK_RBUTTON) ? ssRight : 0;
    s |= (wParam & MK_SHIFT) ? ssShift : 0;
    s |= (wParam & MK_CONTROL) ? ssCtrl : 0;
    s |= (wParam & MK_MBUTTON) ? ssMiddle : 0;
    return s;
}

std::vector<TControl*> ChildrenInTabOrder(std::span<TControl* const> controls,
                                          const TControl* parent) {
    std::vector<TControl*> children;
    for (TControl* c : controls) {
        if (c->Parent() == parent) {
            children.push_back(c);
        }
    }
    // Controls without a tab order keep their creation order, after the others.
    std::stable_sort(children.begin(), children.end(), [](const TControl* a, const TControl* b) {
        // Converted to unsigned, a negative tab order exceeds every non-negative one, so such
        // controls sort last.
        const uint32_t ka = uint32_t(a->TabOrder()), kb = uint32_t(b->TabOrder());
        return ka < kb;
    });
    return children;
}

// Depth first: each focusable control comes just before the focusable controls inside it, and the
// children of a container that cannot take focus are still visited. A panel with order 0 holding
// buttons B1 and B2, followed by a button C with order 1, gives B1, B2, C.
void AppendInTabOrder(std::span<TControl* const> controls, const TControl* parent,
                      std::vector<TControl*>& out) {
    for (TControl* c : ChildrenInTabOrder(controls, parent)) {
        if (c->CanFocus()) {
            out.push_back(c);
        }
        AppendInTabOrder(controls, c, out);
    }
}

// The span of one event handler, in which the window's canvas gathers what it sends.
class CanvasUpdate {
public:
    // BeginUpdate and EndUpdate are paired by the object's lifetime, so the update ends even when
    // the handler throws.
    explicit CanvasUpdate(TCanvas& canvas) : canvas_(canvas) { canvas_.BeginUpdate(); }
    ~CanvasUpdate() { canvas_.EndUpdate(); }
    CanvasUpdate(const CanvasUpdate&) = delete;
    CanvasUpdate& operator=(const CanvasUpdate&) = delete;

private:
    TCanvas& canvas_;
};

} // namespace

TForm::TForm(TEventReport* owner) : report_(owner) {}

TForm::~TForm() {
    Backend::DestroyFormWindow(*this);
}

void TForm::LoadDescription(const TFormDescription& description) {
    // A class name such as "TMainForm" gives the Name "MainForm"; a name without a leading T is
    // kept whole.
    Name = description.ClassName[0] == 'T' ? description.ClassName + 1 : description.ClassName;
    left_ = description.Left;
    top_ = description.Top;
    // As stored first: the backend finds the display from the form's place and position.
    layout_.Load(description, Dpi::Stored);
    // The layout is then rescaled to the resolution that the backend reports for that display,
    // limited by Dpi::Limit. The canvas scale and the client size both follow from the scaled
    // layout.
    layout_.ScaleTo(Dpi::Limit(Backend::FormPixelsPerInch(*this)));
    canvasScale_ = Dpi::IntegerScale(PixelsPerInch());
    width_ = Description().ClientWidth;
    height_ = Description().ClientHeight;
    // The handlers are bound before the window exists; a handler name the form cannot resolve
    // raises Exception and stops the load.
    Bind(OnCreate, description.OnCreate);
    Bind(OnDestroy, description.OnDestroy);
    Bind(OnKeyDown, description.OnKeyDown);
    Bind(OnMouseDown, description.OnMouseDown);
    Bind(OnMouseMove, description.OnMouseMove);
    Bind(OnPaint, description.OnPaint);
    Bind(OnResize, description.OnResize);
    Backend::CreateFormWindow(*this, native_);
    // Components are made in stored order, after the window, because AddControl creates each
    // control's widget at once.
    for (const auto& component : Description().Components) {
        CreateComponent(component);
    }
}

template <class E> void TForm::Bind(E& event, const char* handler) {
    // Null means the description names no handler, so the event stays empty.
    if (handler == nullptr) {
        return;
    }
    TMethod method = MethodAddress(handler);
    // MethodAddress returns a variant, and only an alternative of exactly the event's type binds.
    // A handler with a different signature therefore fails just as a missing one does.
    if (auto* bound = std::get_if<E>(&method)) {
        // What a handler copies onto the form's canvas reaches the window when it returns.
        event = [this, fn = std::move(*bound)](auto&&... args) {
            const CanvasUpdate update(canvas_);
            fn(std::forward<decltype(args)>(args)...);
        };
        return;
    }
    throw Exception(std::string("The form ") + Description().ClassName + " has no handler " +
                    handler + ".");
}

// Every name resolves to the empty alternative here, so Bind raises Exception for any handler name
// that reaches this version.
TMethod TForm::MethodAddress(std::string_view) {
    return std::monostate{};
}

void TForm::CreateComponent(const TComponentDescription& d) {
    // A kind outside these cases makes nothing.
    switch (d.Kind) {
    case TComponentKind::Timer:
        CreateTimer(d);
        return;
    case TComponentKind::Button: {
        // Each event is bound before AddControl creates the widget.
        auto button = MakeControl<TButton>(d);
        Bind(button->OnClick, d.OnEvent);
        AddControl(std::move(button));
        return;
    }
    case TComponentKind::ScrollBar: {
        auto bar = MakeControl<TScrollBar>(d);
        Bind(bar->OnChange, d.OnEvent);
        AddControl(std::move(bar));
        return;
    }
    case TComponentKind::Panel:
        AddControl(MakeControl<TPanel>(d));
        return;
    case TComponentKind::Label:
        AddControl(MakeControl<TLabel>(d));
        return;
    }
}

// The timer reports to the same place as the form. timers_ keeps a plain pointer to it while
// components_ owns it, and its interval is set before it is enabled.
void TForm::CreateTimer(const TComponentDescription& d) {
    auto timer = std::make_unique<TTimer>(*report_);
    timer->Name = d.Name;
    Bind(timer->OnTimer, d.OnEvent);
    timer->SetInterval(d.Interval);
    timer->SetEnabled(d.Enabled);
    timers_.push_back(timer.get());
    components_.push_back(std::move(timer));
}

// A control's parent is created before it, as in every stored layout.
template <class C> std::unique_ptr<C> TForm::MakeControl(const TComponentDescription& d) {
    TControl* parent = nullptr;
    if (d.Parent != nullptr) {
        parent = FindComponent<TControl>(d.Parent);
        if (parent == nullptr) {
            throw Exception(std::string("The form ") + Description().ClassName +
                            " places a control in a missing parent " + d.Parent + ".");
        }
    }
    // Every control gets the form's one focus and report, shared by all of the form's controls.
    return std::make_unique<C>(TControlOwner{this, &focus_, report_}, parent, d);
}

// The widget is made before the control is listed. If the backend throws, the unique_ptr destroys
// the control and nothing is left in either list.
void TForm::AddControl(std::unique_ptr<TControl> control) {
    control->CreateWidget();
    controls_.push_back(control.get());
    components_.push_back(std::move(control));
}

// Flattens the control tree from the form's top-level controls downward, keeping only the controls
// that can take focus.
std::vector<TControl*> TForm::TabOrder() const {
    std::vector<TControl*> order;
    AppendInTabOrder(controls_, nullptr, order);
    return order;
}

// A failing OnCreate is shown through the report and does not undo the form's creation.
void TForm::DoCreate() {
    Guarded(*report_, [this] {
        if (OnCreate) {
            OnCreate(this);
        }
    });
}

void TForm::DoDestroy() {
    Guarded(*report_, [this] {
        if (OnDestroy) {
            OnDestroy(this);
        }
    });
}

void TForm::Show() {
    // A dialog starts with the focus on the first control of its tab order.
    if (focus_.control == nullptr) {
        const std::vector<TControl*> order = TabOrder();
        if (!order.empty()) {
            order.front()->SetFocus();
        }
    }
    // A poScreenCenter form is placed again on every Show, at the backend's centred position and
    // at its current size.
    if (Description().Position == TPosition::poScreenCenter) {
        const TPoint at = Backend::CentredPosition(*this);
        SetBounds(at.x, at.y, width_, height_);
    }
    visible_ = true;
    Backend::ShowFormWindow(*this);
}

void TForm::Hide() {
    visible_ = false;
    Backend::HideFormWindow(*this);
}

// The report decides what closing means. For the main form it ends the loop, and the application
// then hides the form; any other form only hides.
void TForm::Close() {
    if (!report_->ReportClose(*this)) {
        Hide();
    }
}

void TForm::SetLeft(int32_t v) {
    SetBounds(v, top_, width_, height_);
}
void TForm::SetTop(int32_t v) {
    SetBounds(left_, v, width_, height_);
}
void TForm::SetWidth(int32_t v) {
    SetBounds(left_, top_, v, height_);
}
void TForm::SetHeight(int32_t v) {
    SetBounds(left_, top_, width_, v);
}

// Negative sizes clamp to 0, and the position passes as given. Each single-side setter goes
// through here, so every change makes one backend call.
void TForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    left_ = left;
    top_ = top;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    Backend::ApplyFormBounds(*this);
}

// The client size is reset from the rescaled description, dropping any size set since.
void TForm::ScaleTo(int32_t ppi) {
    layout_.ScaleTo(Dpi::Limit(ppi));
    width_ = Description().ClientWidth;
    height_ = Description().ClientHeight;
}

void TForm::SetParentWindow(TWindowHandle parent) {
    if (!Backend::ParentFormWindow(*this, parent)) {
        // "0x" plus at most 16 hex digits and the terminator fits in 32 bytes.
        char id[32];
        std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(parent));
        throw Exception(std::string("There is no window ") + id + " on the display.");
    }
    // Set only once the backend has accepted the parent; from then on, size changes and the cursor
    // follow the lending window.
    parented_ = true;
}

void TForm::NoteParentSize(TPoint size) {
    parentSize_ = size;
}

// Each noted size is taken only once, and one equal to the current client size is dropped. Any
// other size arrives as WM_SIZE through Receive, so HandleSize stores it and runs OnResize. Only
// the last size noted between two calls counts.
std::optional<TPoint> TForm::SettleParentSize() {
    const std::optional<TPoint> size = std::exchange(parentSize_, std::nullopt);
    if (!size || *size == TPoint{width_, height_}) {
        return std::nullopt;
    }
    TMessage m{WM_SIZE, 0, SizeParam(size->x, size->y), 0};
    Receive(m);
    return size;
}

// A lent window's cursor is its owner's.
void TForm::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!parented_) {
        Backend::ApplyFormCursor(*this);
    }
}

void TForm::SetImeDisabled() {
    Backend::DisableIme(*this);
}

void TForm::Invalidate() {
    Backend::InvalidateForm(*this);
}

void TForm::Present(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy) {
    GLACIMO_VERIFY(TRect::OfSize(ClientWidth(), ClientHeight()).Contains(dest));
    GLACIMO_VERIFY(TRect::OfSize(raster.Width(), raster.Height())
                       .Contains(dest.Translated(int64_t(sx) - dest.Left, int64_t(sy) - dest.Top)));
    if (canvasScale_ == 1) {
        Backend::Present(*this, raster, dest, sx, sy);
        return;
    }
    PresentEnlarged(raster, dest, sx, sy);
}

void TForm::FinishPresents() {
    Backend::FinishPresents(*this);
}

// dest lies inside the canvas, so its enlargement lies inside the window. It goes in bands of
// whole canvas rows, so that a full-screen paint needs no second screen's worth of memory; each
// band waits until the window has taken the one before, which may still be read from the same
// memory.
void TForm::PresentEnlarged(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy) {
    // About one mebibyte of enlarged pixels per band.
    constexpr int64_t kBandBytes = 1 << 20;
    const int32_t s = canvasScale_;
    const int32_t left = dest.Left * s;
    // When dest reaches ClientWidth, the band ends at the window's width_ instead of dest.Right ×
    // s; the bottom band below follows the same rule with ClientHeight and height_.
    const int32_t right = dest.Right == ClientWidth() ? width_ : dest.Right * s;
    // Rows per band are the byte budget divided by one canvas row enlarged to s window rows, at
    // least 1 and at most dest's height. Example: with s = 2 and a band 640 window pixels wide,
    // 2^20 / (640 × 2 × 4) gives 204 canvas rows.
    const int32_t bandRows = int32_t(std::clamp<int64_t>(
        kBandBytes / (int64_t(right - left) * s * int64_t(sizeof(uint32_t))), 1, dest.Height()));
    for (int32_t row = dest.Top; row < dest.Bottom; row += bandRows) {
        const int32_t end = std::min(row + bandRows, dest.Bottom);
        const int32_t top = row * s;
        const int32_t bottom = end == ClientHeight() ? height_ : end * s;
        // The source row of this band's first canvas row, counted from sy.
        const int32_t from = sy + (row - dest.Top);
        Backend::FinishPresents(*this);
        enlarged_.Reshape(right - left, bottom - top);
        Compose::Enlarge(enlarged_, raster,
                         TRect{sx, from, int32_t(sx + dest.Width()), from + (end - row)}, s);
        // The band's pixels sit at enlarged_'s origin, hence the source corner 0, 0.
        Backend::Present(*this, enlarged_, TRect{left, top, right, bottom}, 0, 0);
    }
}

void TForm::DefaultHandler(TMessage& Message) {
    Backend::DefaultHandler(*this, Message);
}

// Anything that Dispatch lets escape goes to the report, so nothing leaves this noexcept call.
void TForm::Receive(TMessage& m) noexcept {
    Guarded(*report_, [this, &m] { Dispatch(m); });
}

void TForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // A paint runs only OnPaint; the backend's default handling is not called for it.
    case WM_PAINT:
        Guarded(*report_, [this] {
            if (OnPaint) {
                OnPaint(this);
            }
        });
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HandleKey(m);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        MouseDown(m, ButtonOf(m), TPoint{PointX(m.LParam), PointY(m.LParam)});
        break;
    case WM_MOUSEWHEEL:
    // Wheel messages carry screen coordinates, hence the conversion, and the wheel is reported as
    // a button of its own.
    case WM_MOUSEHWHEEL:
        MouseDown(m, TMouseButton::mbWheel,
                  Backend::ScreenToClient(*this, TPoint{PointX(m.LParam), PointY(m.LParam)}));
        break;
    case WM_MOUSEMOVE:
        Guarded(*report_, [this, &m] {
            if (OnMouseMove) {
                OnMouseMove(this, MouseShift(m.WParam), PointX(m.LParam), PointY(m.LParam));
            }
        });
        // Movement goes on to the default handling after the handler, whether or not the handler
        // threw.
        DefaultHandler(m);
        break;
    // WM_CLOSE never reaches the default handling; Close chooses between ending the loop and
    // hiding.
    case WM_CLOSE:
        Close();
        break;
    case WM_SIZE:
        HandleSize(m);
        break;
    default:
        DefaultHandler(m);
        break;
    }
}

void TForm::MouseDown(TMessage& m, TMouseButton button, TPoint at) {
    Guarded(*report_, [this, &m, button, at] {
        if (OnMouseDown) {
            OnMouseDown(this, button, MouseShift(m.WParam), at.x, at.y);
        }
    });
    DefaultHandler(m);
}

// Only a window that another program lends changes its size by itself; a form's own window takes
// the size the form gives it.
void TForm::HandleSize(TMessage& m) {
    if (!parented_) {
        DefaultHandler(m);
        return;
    }
    // The lent window's new size becomes the client size before OnResize can read it.
    width_ = SizeWidth(m.LParam);
    height_ = SizeHeight(m.LParam);
    Guarded(*report_, [this] {
        if (OnResize) {
            OnResize(this);
        }
    });
}

void TForm::HandleKey(TMessage& m) {
    // The key is handed to the handler by reference, so the handler may change it or zero it.
    uint16_t key = uint16_t(m.WParam);
    const TShiftState shift = Backend::KeyboardShiftState();
    Guarded(*report_, [this, &key, shift] {
        if (OnKeyDown) {
            OnKeyDown(this, key, shift);
        }
    });
    // A handler that zeroes the key has taken it; the dialog keys are the platform's handling.
    if (key != 0 && !controls_.empty() && DialogKeys::Handle(controls_, TabOrder(), key, shift)) {
        return;
    }
    // A key that the dialog keys do not take goes to the default handling with the message
    // unchanged, and so does a zeroed key.
    DefaultHandler(m);
}
