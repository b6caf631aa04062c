"""The scanner's window as a screen reader sees it: a virtual X server, the accessibility bus,
the program, and the controls found by their accessible names (captions), never by position or
class. Runs inside dbus-run-session (see guide_e2e.sh)."""

import os
import shutil
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

WINDOW_SIZE = (1024, 768)
BUTTON_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)
CAPTION_ROLES = (
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_LABEL,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_PANEL,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TEXT,
)


class Failure(Exception):
    """A step of the guide that the window did not do as the guide says."""


def log(text):
    print(text, flush=True)


def pump():
    """Lets the accessibility library take in the events that keep its cache current."""
    context = GLib.MainContext.default()
    for _ in range(200):
        if not context.iteration(False):
            break


def fresh(acc):
    try:
        acc.clear_cache()
    except Exception:
        pass
    return acc


def children(acc):
    try:
        count = acc.childCount
    except Exception:
        return []
    result = []
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            result.append(child)
    return result


def states(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def showing(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def enabled(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_ENABLED)


def name_of(acc):
    try:
        return (acc.name or "").strip()
    except Exception:
        return ""


def description_of(acc):
    try:
        return (acc.description or "").strip()
    except Exception:
        return ""


def label_of(acc):
    """The name of the label that labels acc (a caption beside a list or a slider)."""
    try:
        for relation in acc.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                return name_of(relation.getTarget(0))
    except Exception:
        pass
    return ""


def role_of(acc):
    try:
        return acc.getRole()
    except Exception:
        return None


def walk(acc, only_showing=True, depth=0, skip=None):
    """Every descendant of acc (depth first), skipping hidden branches when only_showing and the
    branch `skip`."""
    for child in children(acc):
        if (only_showing and not showing(child)) or (skip is not None and child == skip):
            continue
        yield child
        if depth < 40:
            yield from walk(child, only_showing, depth + 1, skip)


def text_of(acc):
    """What a screen reader reads for a control: its name, or for a text field its text."""
    name = name_of(acc)
    if name:
        return name
    try:
        text = acc.queryText()
        return text.getText(0, -1).strip()
    except Exception:
        return ""


def caption_path(acc, root):
    """A key for a control that stays the same when the language changes: the child indices."""
    path = []
    node = acc
    while node is not None and node != root:
        try:
            path.append(node.getIndexInParent())
            node = node.parent
        except Exception:
            break
    return tuple(reversed(path))


class Window:
    """Xvfb, the accessibility bus and the scanner's window, with the steps a user takes."""

    def __init__(self, program, home, shots, arguments=()):
        self.program = program
        self.home = home
        self.shots = shots
        self.arguments = list(arguments)
        self.processes = []
        self.app = None
        self.display = None
        self.unnamed = set()
        self.problems = []

    # -- starting and stopping -------------------------------------------------------------

    def start(self):
        self._start_x()
        self._start_bus()
        env = dict(os.environ)
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.makedirs(os.path.join(self.home, "Documents"), exist_ok=True)
        env.update(
            {
                "HOME": self.home,
                "XDG_RUNTIME_DIR": runtime,
                "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                "XDG_DOCUMENTS_DIR": os.path.join(self.home, "Documents"),
                "DISPLAY": self.display,
                "QT_QPA_PLATFORM": "xcb",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_ACCESSIBILITY": "1",
                "NO_AT_BRIDGE": "0",
                "LANG": "C.UTF-8",
                "LANGUAGE": "en",
            }
        )
        env.pop("QT_QPA_PLATFORMTHEME", None)
        self.log_path = os.path.join(self.home, "orvan.log")
        self.program_log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [self.program] + self.arguments,
            env=env,
            cwd=self.home,
            stdout=self.program_log,
            stderr=subprocess.STDOUT,
        )
        self.processes.append(self.process)
        self.app = self.wait(self._find_app, 60, "the window to appear on the accessibility bus")
        self.frame = self.wait(self._main_frame, 60, "the main window")
        log("window: %s" % name_of(self.frame))

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            [
                "Xvfb",
                "-displayfd",
                str(write_end),
                "-screen",
                "0",
                "%dx%dx24" % WINDOW_SIZE,
                "-nolisten",
                "tcp",
                "+extension",
                "GLX",
            ],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        self.processes.append(xvfb)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise Failure("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display

    def _start_bus(self):
        launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.processes.append(launcher)
        time.sleep(0.5)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def exited(self):
        return self.process.poll() is not None

    def program_output(self):
        self.program_log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    # -- finding ---------------------------------------------------------------------------

    def _find_app(self):
        if self.exited():
            raise Failure("the program ended at start:\n" + self.program_output())
        pump()
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def _main_frame(self):
        pump()
        for window in children(fresh(self.app)):
            # The main window, not the splash screen ("ORVAN") that may still be there.
            if name_of(window).startswith("ORVAN 3D Scanner") and showing(window):
                return window
        return None

    def wait(self, probe, timeout, what):
        end = time.monotonic() + timeout
        while True:
            result = probe()
            if result:
                return result
            if time.monotonic() > end:
                raise Failure("timed out waiting for " + what)
            if self.process is not None and self.exited():
                raise Failure("the program ended while waiting for %s:\n%s" % (what, self.program_output()))
            time.sleep(0.2)

    def windows(self):
        """The program's showing top-level windows, the main window first."""
        pump()
        return [w for w in children(fresh(self.app)) if showing(w)]

    def find(self, name, roles=None, within=None, timeout=10, need_enabled=False):
        """The showing control whose accessible name is `name`. A control that shows `name`
        only as its hint (tooltip) is taken too, but noted as one without an accessible name."""

        def probe():
            pump()
            roots = [within] if within is not None else self.windows()
            by_hint = None
            for root in roots:
                for acc in walk(fresh(root)):
                    if roles is not None and role_of(acc) not in roles:
                        continue
                    if need_enabled and not enabled(acc):
                        continue
                    if name_of(acc) == name or label_of(acc) == name:
                        return acc
                    if by_hint is None and description_of(acc) == name:
                        by_hint = acc
            if by_hint is not None:
                self.unnamed.add("%s (hint \"%s\")" % (role_name(by_hint), name))
            return by_hint

        return self.wait(probe, timeout, 'a control named "%s"' % name)

    def has(self, name, roles=None):
        for root in self.windows():
            for acc in walk(fresh(root)):
                if name_of(acc) == name and (roles is None or role_of(acc) in roles):
                    return acc
        return None

    # -- acting ----------------------------------------------------------------------------

    def act(self, acc, preferred=("Press", "press", "click", "Click", "Toggle", "toggle", "SetFocus")):
        try:
            action = acc.queryAction()
        except NotImplementedError:
            raise Failure('"%s" offers no action' % name_of(acc))
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in preferred:
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        if names:
            action.doAction(0)
            return
        raise Failure('"%s" offers no action' % name_of(acc))

    def press(self, name, timeout=10):
        button = self.find(name, BUTTON_ROLES, timeout=timeout, need_enabled=True)
        log("press: " + name)
        self.act(button)
        self.settle()
        return button

    def toggle(self, name):
        """Checks or clears the check box `name` with the screen reader's "Toggle" action."""
        box = self.find(name, (pyatspi.ROLE_CHECK_BOX,), need_enabled=True)
        log("toggle: " + name)
        self.act(box, ("Toggle", "toggle", "Press", "press"))
        self.settle()
        return box

    def tab(self, name):
        tab = self.find(name, (pyatspi.ROLE_PAGE_TAB,))
        log("tab: " + name)
        self.act(tab, ("Press", "press", "Switch", "click"))
        self.settle(0.5)

    def list_holding(self, list_name, item):
        """The drop-down list named, labelled or hinted `list_name`; else the one showing list
        that holds `item` (a list reads as the item it shows, so its own name may be missing)."""
        try:
            return self.find(list_name, (pyatspi.ROLE_COMBO_BOX,), timeout=2)
        except Failure:
            pass
        pump()
        for root in self.windows():
            for acc in walk(fresh(root)):
                if role_of(acc) != pyatspi.ROLE_COMBO_BOX:
                    continue
                if any(name_of(entry) == item for entry in walk(acc, only_showing=False)):
                    self.unnamed.add('combo box "%s" (found by its item "%s")' % (list_name, item))
                    return acc
        raise Failure('no list "%s" holding "%s"' % (list_name, item))

    def choose(self, list_name, item):
        """Picks `item` in the drop-down list `list_name`, as a mouse user does: opens the list,
        then clicks the item."""
        box = self.list_holding(list_name, item)
        log("choose: %s in %s" % (item, list_name))
        self.act(box, ("ShowMenu", "Press", "press"))
        entry = self.find(item, (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_TABLE_CELL))
        self.click(entry)

        def chosen():
            # A list without a name of its own reads as its item; a named one marks the item.
            pump()
            if name_of(fresh(box)) == item:
                return True
            s = states(fresh(entry))
            return s is not None and s.contains(pyatspi.STATE_SELECTED) and not showing(fresh(entry.parent))

        self.wait(chosen, 5, '"%s" chosen in %s' % (item, list_name))
        self.settle()

    def slide(self, caption, value):
        """Moves the showing slider whose name or label begins with `caption` (a slider's label
        often carries its value: "Patch Distance Limit 0") to `value`."""

        def probe():
            pump()
            for acc in walk(fresh(self.frame)):
                if role_of(acc) == pyatspi.ROLE_SLIDER and (name_of(acc).startswith(caption)
                                                            or label_of(acc).startswith(caption)):
                    return acc
            return None

        slider = self.wait(probe, 10, 'a slider named "%s"' % caption)
        log("slide: %s to %s" % (caption, value))
        slider.queryValue().currentValue = value
        self.settle()

    def click(self, acc):
        x, y, w, h = self.extents(acc)
        pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, pyatspi.MOUSE_B1C)
        self.settle()

    def type_into(self, edit, text):
        editable = edit.queryEditableText()
        editable.setTextContents(text)
        self.settle()

    def settle(self, seconds=0.3):
        time.sleep(seconds)
        pump()

    def extents(self, acc):
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    # -- reading ---------------------------------------------------------------------------

    def status_texts(self):
        """The texts of the status line: the labels along the bottom edge of the main window."""
        pump()
        frame = fresh(self.frame)
        fx, fy, fw, fh = self.extents(frame)
        labels = []
        for acc in walk(frame):
            if role_of(acc) != pyatspi.ROLE_LABEL:
                continue
            x, y, w, h = self.extents(acc)
            if h > 0 and y + h >= fy + fh - 4 and y > fy + fh - 40:
                labels.append((x, text_of(acc)))
        return [t for _, t in sorted(labels)]

    def captions(self, root, skip=None):
        """{path: (role, caption)} of the showing controls under root that carry a caption, and of
        the menu bar's items (shown or not). A list's caption is its hint: its name is the item
        it shows. The branch `skip` is left out."""
        pump()
        found = {}
        for acc in walk(fresh(root), only_showing=False, skip=skip):
            role = role_of(acc)
            if role == pyatspi.ROLE_MENU_ITEM:
                text = name_of(acc)
            elif role not in CAPTION_ROLES or not showing(acc):
                continue
            elif role in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT):
                text = description_of(acc)  # the item shown, or what the user typed, is no caption
            else:
                text = name_of(acc)
            if text:
                found[caption_path(acc, root)] = (role_name(acc), text)
        return found

    def dialog(self, timeout=15, roles=(pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FILE_CHOOSER)):
        """The showing window other than the main window (a dialog or a message box)."""

        def probe():
            for w in self.windows():
                if w != self.frame and role_of(w) in roles:
                    return w
            return None

        return self.wait(probe, timeout, "a dialog")

    def open_dialog(self):
        for w in self.windows():
            if w != self.frame and role_of(w) in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FILE_CHOOSER):
                return w
        return None

    def message(self, timeout=15):
        """The text of the message box that shows, and the box."""
        box = self.dialog(timeout)
        texts = [text_of(a) for a in walk(box) if role_of(a) == pyatspi.ROLE_LABEL and text_of(a)]
        return " | ".join(texts), box

    def answer(self, box, button):
        acc = self.find(button, BUTTON_ROLES, within=box)
        log("press: %s (in \"%s\")" % (button, name_of(box)))
        self.act(acc)
        self.wait(lambda: not showing(fresh(box)) or box not in self.windows(), 10, "the dialog to close")
        self.settle()

    # -- pictures --------------------------------------------------------------------------

    def grab(self, x, y, w, h):
        """The screen's pixels in a rectangle, as RGB bytes."""
        w, h = w & ~1, h & ~1
        run = subprocess.run(
            [
                "ffmpeg", "-loglevel", "error", "-f", "x11grab", "-video_size", "%dx%d" % (w, h),
                "-i", "%s+%d,%d" % (self.display, x, y), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-",
            ],
            check=True,
            stdout=subprocess.PIPE,
        )
        return run.stdout

    def view_area(self):
        """The middle of the area under the tool area and above the status line: inside the
        large view, which is centred there."""
        pump()
        fx, fy, fw, fh = self.extents(fresh(self.frame))
        tabs = self.find("Main", (pyatspi.ROLE_PAGE_TAB,)) if self.has("Main") else None
        top = fy + 40
        if tabs is not None:
            px, py, pw, ph = self.extents(tabs.parent.parent)
            top = py + ph + 4
        bottom = fy + fh - 30
        w, h = fw // 2, (bottom - top) // 2
        return fx + fw // 4, top + h // 2, w, h

    def screenshot(self, name):
        """The main window as the X server shows it, as shots/NAME.png."""
        os.makedirs(self.shots, exist_ok=True)
        x, y, w, h = self.extents(fresh(self.frame))
        sw, sh = WINDOW_SIZE
        x, y = max(0, x), max(0, y)
        w, h = min(w, sw - x) & ~1, min(h, sh - y) & ~1
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(
            [
                "ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "%dx%d" % (w, h),
                "-i", "%s+%d,%d" % (self.display, x, y), "-frames:v", "1", "-update", "1", path,
            ],
            check=True,
        )
        log("screenshot: " + path)
        return path


def busy_fraction(pixels):
    """The share of pixels of an RGB picture that differ clearly from its most common colour: near
    0 for an empty (black or plain) view."""
    counts = {}
    step = 3 * 7  # every 7th pixel is enough
    for i in range(0, len(pixels) - 2, step):
        key = (pixels[i] >> 4, pixels[i + 1] >> 4, pixels[i + 2] >> 4)
        counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    if total == 0:
        return 0.0
    return 1.0 - max(counts.values()) / total


def role_name(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def main_guard(run):
    """Runs a scenario; exit 1 with the reason on a failure."""
    try:
        run()
    except (Failure, OSError) as failure:
        print("FAILED: %s" % failure, file=sys.stderr, flush=True)
        sys.exit(1)


def require_tools():
    missing = [tool for tool in ("Xvfb", "ffmpeg") if shutil.which(tool) is None]
    return missing
