// The Qt Designer plugin loaded as Designer loads it: QPluginLoader, then the widget list. This
// program links the framework's form layer only; the packages arrive with the plugin.
#include <forms/component_host.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The loader is static, so the plugin is loaded once and stays loaded for every test in the
// program; a failed load is reported with its error and gives an empty list, so callers' loops
// then run zero times.
QList<QDesignerCustomWidgetInterface*> PluginWidgets() {
  static QPluginLoader loader(DESIGNER_PLUGIN);
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  EXPECT_TRUE(collection) << loader.errorString().toStdString();
  return collection ? collection->customWidgets() : QList<QDesignerCustomWidgetInterface*>();
}

// Returns the first widget whose name matches, or nullptr when the plugin lists none of that name.
QDesignerCustomWidgetInterface* PluginWidget(const QString& name) {
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets())
    if (widget->name() == name) return widget;
  return nullptr;
}

// Every widget must sit in group "Ardex" with exactly one 24 by 24 icon, and only TQvPanel may be
// a container; the final name list checks both the set and its order.
TEST(DesignerPlugin, ListsPageArdexWithTheSixComponentsInPaletteOrder) {
  QStringList names;
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets()) {
    names << widget->name();
    EXPECT_EQ(widget->group(), "Ardex") << widget->name().toStdString();
    QList<QSize> sizes = widget->icon().availableSizes();
    ASSERT_EQ(sizes.size(), 1) << widget->name().toStdString();
    EXPECT_EQ(sizes[0], QSize(24, 24)) << widget->name().toStdString();
    EXPECT_EQ(widget->isContainer(), widget->name() == "TQvPanel") << widget->name().toStdString();
  }
  EXPECT_EQ(names, QStringList({"TQv3DView", "TQv3DWorld", "TQv3DText", "TQvPanel", "TQvWallPaper",
                                "TQv3DManView"}));
}

TEST(DesignerPlugin, DefaultSizesAreTheComponentsOwn) {
  struct Case {
    const char* name;
    const char* geometry;
  };
  for (const Case& c : {Case{"TQv3DView", "<width>105</width><height>105</height>"},
                        Case{"TQvWallPaper", "<width>105</width><height>105</height>"},
                        Case{"TQv3DWorld", "<width>28</width><height>28</height>"}}) {
    // A missing name stops this case before domXml is read through nullptr.
    QDesignerCustomWidgetInterface* widget = PluginWidget(c.name);
    ASSERT_TRUE(widget) << c.name;
    EXPECT_TRUE(widget->domXml().contains(c.geometry)) << widget->domXml().toStdString();
    EXPECT_TRUE(widget->domXml().contains(QString("class=\"%1\"").arg(c.name))) << c.name;
  }
}

TEST(DesignerPlugin, ComponentsMadeForDesignerAreInDesignMode) {
  QWidget form;
  for (QDesignerCustomWidgetInterface* widget : PluginWidgets()) {
    // initialize, here with no form editor, is called before createWidget.
    widget->initialize(nullptr);
    // made is destroyed at the end of each pass, before form, and a deleted child widget removes
    // itself from its parent.
    std::unique_ptr<QWidget> made(widget->createWidget(&form));
    auto* host = dynamic_cast<vcl::TComponentHost*>(made.get());
    ASSERT_TRUE(host) << widget->name().toStdString();
    ASSERT_TRUE(host->Component());
    EXPECT_TRUE(host->Component()->ComponentState().Contains(vcl::csDesigning))
        << widget->name().toStdString();
    // qWait(0) runs the pending events, which is where the loading state is expected to end.
    QTest::qWait(0);
    EXPECT_FALSE(host->Component()->ComponentState().Contains(vcl::csLoading));
    EXPECT_STREQ(host->metaObject()->className(), widget->name().toUtf8().constData());
  }
}

// A plain QUiLoader that finds the plugin reads a form of the components too; it has no hook
// for the end of the form, so the loading ends from the event loop.
TEST(DesignerPlugin, APlainUiLoaderEndsTheLoadingFromTheEventLoop) {
  QUiLoader loader;
  // Only the plugin's own directory is searched, so the form's components can come only from this
  // plugin.
  loader.clearPluginPaths();
  loader.addPluginPath(QFileInfo(DESIGNER_PLUGIN).absolutePath());
  loader.setWorkingDirectory(QDir(QV_TEST_DATA_DIR "/forms"));
  QFile file(QV_TEST_DATA_DIR "/forms/all_components.ui");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> form(loader.load(&file));
  ASSERT_TRUE(form) << loader.errorString().toStdString();
  auto* view = dynamic_cast<vcl::TComponentHost*>(form->findChild<QWidget*>("view"));
  ASSERT_TRUE(view);
  // Right after load the component is still loading, yet World already reads back; once the event
  // loop runs, loading has ended and World and Distance hold the form's values.
  EXPECT_TRUE(view->Component()->ComponentState().Contains(vcl::csLoading));
  EXPECT_EQ(view->property("World").toString(), "world");
  QTest::qWait(0);
  EXPECT_FALSE(view->Component()->ComponentState().Contains(vcl::csLoading));
  EXPECT_EQ(view->property("World").toString(), "world");
  EXPECT_EQ(view->property("Distance").toInt(), 250);
}

} // namespace
