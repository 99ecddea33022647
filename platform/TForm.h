#pragma once

#include "platform/Backend.h"
#include "platform/TCanvas.h"
#include "platform/TComponent.h"
#include "platform/TControl.h"
#include "platform/TFormDescription.h"
#include "platform/TFormLayout.h"
#include "platform/TPresenter.h"
#include "platform/TRaster.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class TEventReport;
class TTimer;

// A top-level window. Its layout comes from a TFormDescription, scaled to the display's
// resolution; native events reach it as TMessages through Dispatch, which a form class may
// override to see messages before the platform's own handling does.
//
// The form's place and size, and the mouse positions it is told, are in screen pixels. Its canvas
// has pixels of its own: each shows as CanvasScale() x CanvasScale() screen pixels, so that a
// picture drawn for 96 pixels per inch keeps its size on a denser display and stays sharp.
class TForm : public TComponent, public TPresenter {
public:
    // The form reports to owner (the application), and so do its controls and timers.
    explicit TForm(TEventReport* owner);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The platform's handling of a message: input and paint messages run the form's events,
    // WM_ERASEBKGND fills the window with Color, everything else goes to the backend's default.
    virtual void Dispatch(TMessage& Message);
    // How a backend hands the form a message of the window system: Dispatch, with what escapes
    // it shown in the error box, so that no exception unwinds through the window system's frames.
    void Receive(TMessage& Message) noexcept;

    // Run OnCreate and OnDestroy; an exception escaping them goes to the error box.
    // The application runs DoDestroy before it deletes a form, while the whole object still lives.
    void DoCreate();
    void DoDestroy();
    void Show();
    void Hide();
    // Hides the form; closing the main form ends the application's message loop.
    void Close();

    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetLeft(int32_t v);
    void SetTop(int32_t v);
    void SetWidth(int32_t v);
    void SetHeight(int32_t v);
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);

    // Puts the form inside parent, a window that another program owns and lends it (0: the root
    // window, which covers the screen), in place of a window of its own, as VCL's ParentWindow
    // does. That window's size is the form's from then on and follows it (OnResize); input, the
    // cursor and the window's life stay its owner's. Raises Exception when there is no such window.
    void SetParentWindow(TWindowHandle parent);
    bool Parented() const { return parented_; }
    // The backend's report that the lent window now has this size. Only noted: its owner may
    // resize it many times in a row, and the form builds its scene anew for each size it hears of.
    void NoteParentSize(TPoint size);
    // Hands the form the last noted size as one WM_SIZE, unless the form has that size already;
    // the size it handed, or nothing.
    std::optional<TPoint> SettleParentSize();
    bool ParentSizePending() const { return parentSize_.has_value(); }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // Switches any input-method editor off for this window.
    void SetImeDisabled();

    // The form's controls in creation order, and the one with the keyboard focus (or nullptr).
    std::span<TControl* const> Controls() const { return controls_; }
    TControl* ActiveControl() const { return focus_.control; }
    // The controls that take the focus, in tab order: siblings by TabOrder, those without one
    // after the others in creation order, and each container's controls in the container's place.
    std::vector<TControl*> TabOrder() const;

    TCanvas* Canvas() { return &canvas_; }
    bool Visible() const { return visible_; }
    // The form's description as laid out for its display.
    const TFormDescription& Description() const { return layout_.Form(); }

    // The display's pixels per inch that the layout is scaled to.
    int32_t PixelsPerInch() const { return layout_.PixelsPerInch(); }
    // Lays the form out anew for a display of ppi pixels per inch (its window moved to one): its
    // client size, its controls' places and sizes and its font. The backend shows them. The
    // canvas keeps its scale, so that what was drawn for it stays whole.
    void ScaleTo(int32_t ppi);
    // How many screen pixels a canvas pixel takes on each axis: the whole part of the display's
    // pixels per inch over 96 when the form was made, at least 1.
    int32_t CanvasScale() const { return canvasScale_; }
    // The client area in canvas pixels: the size of the picture that fills the window. Where the
    // window's size is no multiple of the scale, the last column and row of canvas pixels also
    // cover the rest.
    int32_t ClientWidth() const { return width_ / canvasScale_; }
    int32_t ClientHeight() const { return height_ / canvasScale_; }

    TNotifyEvent OnCreate, OnDestroy, OnPaint, OnResize;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

    // The window as its canvas sees it.
    TPoint ClientSize() const override { return TPoint{ClientWidth(), ClientHeight()}; }
    void Present(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy) override;
    void FinishPresents() override;
    // Asks for a paint of the whole window.
    void Invalidate();
    TFormNative* Native() const { return native_.get(); }

protected:
    // Reads the layout: properties, components, and the handlers named in it, which the form
    // class publishes through MethodAddress. Raises Exception for a handler that is not published.
    void LoadDescription(const TFormDescription& description);
    virtual TMethod MethodAddress(std::string_view name);
    // The timer (T = TTimer) or control (T = TControl, or the class of a kind) of this name;
    // nullptr when there is none of that class.
    template <class T> T* FindComponent(std::string_view name) const {
        if constexpr (std::is_same_v<T, TTimer>) {
            return Named(timers_, name);
        } else if constexpr (std::is_same_v<T, TControl>) {
            return Named(controls_, name);
        } else {
            return ControlAs<T>(Named(controls_, name));
        }
    }
    // The platform's default handling of a message no form handler took.
    void DefaultHandler(TMessage& Message);

private:
    template <class T> static T* Named(const std::vector<T*>& components, std::string_view name) {
        for (T* c : components) {
            if (c->Name == name) {
                return c;
            }
        }
        return nullptr;
    }
    void CreateComponent(const TComponentDescription& d);
    void CreateTimer(const TComponentDescription& d);
    template <class C> std::unique_ptr<C> MakeControl(const TComponentDescription& d);
    void AddControl(std::unique_ptr<TControl> control);
    void HandleKey(TMessage& m);
    // Runs OnMouseDown with the pointer at in client coordinates, then the default handling.
    void MouseDown(TMessage& m, TMouseButton button, TPoint at);
    void HandleSize(TMessage& m);
    template <class E> void Bind(E& event, const char* handler);

    void PresentEnlarged(const TRaster& raster, const TRect& dest, int32_t sx, int32_t sy);

    TEventReport* report_;
    TFormLayout layout_;
    int32_t canvasScale_ = 1;
    TRaster enlarged_; // a band of an enlarged rectangle on its way to the window
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<TTimer*> timers_;     // owned by components_
    std::vector<TControl*> controls_; // owned by components_
    TFocus focus_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TCursor cursor_ = crDefault;
    bool visible_ = false;
    bool parented_ = false;
    std::optional<TPoint> parentSize_; // noted, not yet handed to the form
    TCanvas canvas_{this};
    TNativePtr<TFormNative> native_;
};
