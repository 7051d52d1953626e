// vcl::TComponentHost: the Qt widget through which Qt forms and Qt Designer hold one of our
// components. It makes and owns the component and answers Qt's property system from the
// component's published properties, so a .ui form sets them and Designer edits them.
//
// Where the control shows:
// - in a host of its own: a windowed control's window fills the host; a graphic control paints
//   in a plain window that fills it;
// - in the host of a windowed control that accepts controls (a panel): the control becomes that
//   control's child, and the host is a transparent frame over it that Designer selects and moves;
// - a component that is not a control (the world) shows its palette image while designing and
//   nothing at run time.
#pragma once

#include <rtl/component_class.h>

#include <QPointer>
#include <QWidget>

#include <memory>

namespace vcl {

class TControl;
class TPublishedClass;
class TWinControl;

// How a host makes its component: for a program, read from a form, or for Qt Designer (which
// reads forms too).
enum class THostMode { hmRunning, hmLoading, hmDesigning };
using enum THostMode;

class TComponentHost : public QWidget {
public:
  // Makes a component of componentClass in parent. Designing, the component has csDesigning
  // from its construction on. Loading or designing, it has csLoading, and its control shows
  // once FinishLoading has run; running, it shows at once.
  TComponentHost(const TComponentClass& componentClass, QWidget* parent, THostMode mode);
  // Frees the hosts inside this one first, then the component.
  ~TComponentHost() override;

  // The component; null once something else has freed it.
  TComponent* Component() const;
  // The component as a control; null for a component that is not one.
  TControl* Control() const;

  const QMetaObject* metaObject() const override;
  void* qt_metacast(const char* className) override;
  int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

  // Owns the hosted component and knows the host.
  class TRoot;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  friend void FinishLoading();

  // Places the control after the Qt parent: into the container control below, or into this
  // host; the host then takes the control's bounds.
  void Attach();
  void Detach();
  // The control that takes the hosted control as a child: the windowed control of the host
  // this one sits in, when it accepts controls.
  TWinControl* ContainerControl() const;
  // The hosted control's bounds follow the host's geometry, and the other way round.
  void ControlFollowsHost();
  void HostFollowsControl();
  // Run time, a host over a control of a container lets the mouse through to it.
  void UpdateMouseTransparency();
  bool Loading() const;

  TComponentClass class_;
  // The class's published properties, which Qt's property calls use; found once.
  const TPublishedClass* published_;
  std::unique_ptr<TRoot> root_;
  std::unique_ptr<TWinControl> site_;
  QPointer<QWidget> watchedWindow_;
  bool attached_ = false;
  bool following_ = false;
};

// Ends the loading of every component made by loading or designing hosts so far: resolves the
// references of their forms' components (warning of names no component has), calls each one's
// Loaded in the order they were made, and then shows them. A form loader calls it when the
// form is read; otherwise it runs from the event loop.
void FinishLoading();

} // namespace vcl
