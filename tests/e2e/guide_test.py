"""The user guide's steps on the real window, through the accessibility interface.

    guide_test.py first-scan ORVAN WORK SHOTS   the first scan with the synthetic camera
    guide_test.py dutch ORVAN WORK SHOTS        every page's texts change with the language

Each scenario starts the window on a fresh home folder (so a fresh data folder) under its own
virtual X server, presses what the guide says by the captions it names, and checks what the
guide promises. Screenshots of the guide's steps go to SHOTS."""

import os
import re
import shutil
import sys
import time

import pyatspi

from atspi_window import BUTTON_ROLES, Failure, busy_fraction, Window, children, log, main_guard, name_of, showing, text_of, walk

SWEEP_SECONDS = 6  # the synthetic laser passes over the object every 5 seconds
PATCH_DISTANCE = 100


def data_folder(home):
    return os.path.join(home, "Documents", "ORVAN3DScanner")


def dismiss_start_note(w):
    """The note the scanner shows at every start; the guide's steps begin after it."""
    text, box = w.message(timeout=30)
    log("start note: " + text[:80])
    w.answer(box, "OK")


def expect_no_error_box(w, step):
    box = w.open_dialog()
    if box is not None:
        texts = [text_of(a) for a in walk(box) if text_of(a)]
        raise Failure('after "%s" a window "%s" shows: %s' % (step, name_of(box), " | ".join(texts)[:400]))


def status_line(w):
    texts = w.status_texts()
    log("status: " + " | ".join(texts))
    return texts


def answer_file_dialog(w, name, button):
    """Types `name` into the file dialog's name box and presses `button`."""
    dialog = w.dialog()
    log('file dialog "%s": %s, %s' % (name_of(dialog), name, button))
    edit = w.find("File name:", (pyatspi.ROLE_TEXT,), within=dialog)
    w.type_into(edit, name)
    w.act(w.find(button, BUTTON_ROLES, within=dialog, need_enabled=True))
    w.wait(lambda: dialog not in w.windows(), 10, "the file dialog to close")
    w.settle(0.5)


def wait_for_file(w, path, what, timeout=60):
    def done():
        return os.path.exists(path) and os.path.getsize(path) > 0 and w.open_dialog() is None

    try:
        w.wait(done, timeout, what)
    except Failure:
        box = w.open_dialog()
        shown = ""
        if box is not None:
            shown = " (a window shows: %s)" % " | ".join(text_of(a) for a in walk(box) if text_of(a))[:300]
        near = sorted(os.path.relpath(os.path.join(r, f), w.home) for r, _, fs in os.walk(w.home) for f in fs
                      if f.startswith("first-scan"))
        raise Failure("%s: no %s%s; files named so: %s" % (what, os.path.relpath(path, w.home), shown, near))


def check_obj(path):
    vertices = faces = 0
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("v "):
                vertices += 1
            elif line.startswith("f "):
                faces += 1
    log("obj: %d vertices, %d faces" % (vertices, faces))
    if vertices < 1000 or faces < 1000:
        raise Failure("the exported OBJ holds %d vertices and %d faces" % (vertices, faces))


def expect_status(w, step, wanted, timeout=30):
    """The status line after a step comes to say what the guide says it does."""
    line = ""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        line = " | ".join(w.status_texts())
        if any(text in line for text in ((wanted,) if isinstance(wanted, str) else wanted)):
            log("status: " + line)
            return
        time.sleep(0.3)
    w.screenshot("failed-" + step.lower().replace(" ", "-"))
    # The steps go on: what follows shows whether the step itself worked.
    w.problems.append('after "%s" the status line reads "%s", not "%s"' % (step, line, wanted))


def check_model_shows(w, start_view, when):
    """The large view shows the scan: not an empty panel, and not the start-up picture."""
    view = w.grab(*w.view_area())
    busy = busy_fraction(view)
    changed = sum(1 for a, b in zip(view[::97], start_view[::97]) if abs(a - b) > 24) / max(1, len(view[::97]))
    log("view %s: %.0f %% drawn, %.0f %% changed since the start" % (when, 100 * busy, 100 * changed))
    if busy < 0.05 or changed < 0.2:
        # The steps go on (their screenshots are wanted too); the test fails at the end.
        w.problems.append("the 3D view shows no model %s (%.0f %% drawn, %.0f %% changed since the start)"
                          % (when, 100 * busy, 100 * changed))


def first_scan(w):
    data = data_folder(w.home)
    scans = os.path.join(data, "scans")
    dismiss_start_note(w)
    status_line(w)
    w.settle(1)
    start_view = w.grab(*w.view_area())

    # 1. Camera page: the synthetic camera, Video On.
    w.tab("Camera")
    w.choose("Device", "Synthetic Scanner")
    w.press("Video On")
    w.find("Video Off", BUTTON_ROLES, timeout=20)
    w.settle(1.5)
    expect_no_error_box(w, "Video On")

    # 2. Configure page: the markers of the last session.
    w.tab("Configure")
    w.press("Use Previous")
    w.settle(1)
    expect_no_error_box(w, "Use Previous")
    status_line(w)
    w.screenshot("guide-markers")

    # 3.-5. Scan page: Reset, Grab Texture, Start Scan, a short sweep with a pause on the way.
    w.tab("Scan")
    w.press("Reset")
    w.press("Grab Texture")
    w.wait(lambda: w.has("Start Scan", BUTTON_ROLES) and w.find("Start Scan", BUTTON_ROLES, need_enabled=True), 20,
           '"Start Scan" enabled after "Grab Texture"')
    w.press("Start Scan")
    w.find("Pause Scan", BUTTON_ROLES, timeout=10)
    time.sleep(SWEEP_SECONDS / 2)
    w.press("Pause Scan")
    w.find("Resume Scan", BUTTON_ROLES, timeout=10)
    w.settle(0.5)
    w.screenshot("guide-paused")
    w.press("Resume Scan")
    time.sleep(SWEEP_SECONDS / 2)

    # 6. Finish Scan: the scan shows in the 3D view; save it.
    w.press("Finish Scan")
    w.settle(2)
    expect_no_error_box(w, "Finish Scan")
    expect_status(w, "Finish Scan", "Scan Session Finalized")
    w.screenshot("guide-finished")
    check_model_shows(w, start_view, 'after "Finish Scan"')
    # 7. Video Off: the 3D view takes the large panel; export needs the video closed.
    w.tab("Camera")
    w.press("Video Off")
    w.find("Video On", BUTTON_ROLES, timeout=10)
    w.settle(1.5)
    w.screenshot("guide-model")
    check_model_shows(w, start_view, 'after "Finish Scan" and "Video Off"')

    # The just-finished scan can be patched at once, without saving and reopening it: with "Auto
    # Patch" checked, "Apply" on the Adjust page's "Patch" tab fills the gaps between the lines.
    w.tab("Adjust")
    w.slide("Patch Distance Limit", PATCH_DISTANCE)
    w.toggle("Auto Patch")
    w.settle(1)
    w.press("Apply")
    w.settle(2)
    expect_no_error_box(w, "Apply")
    expect_status(w, "Apply", "Build Completed")
    w.screenshot("guide-patched")
    check_model_shows(w, start_view, 'after "Apply" on the Adjust page')

    w.tab("Main")
    w.press("Save Scan")
    answer_file_dialog(w, "first-scan", "Save")
    wait_for_file(w, os.path.join(scans, "first-scan.osc"), '"Save Scan" of "first-scan"')
    # The file is there as soon as the write begins; the next command waits for its end (the
    # window takes input while it writes, and a command pressed then runs inside the save).
    expect_status(w, "Save Scan", "Saved OSC File to: " + os.path.join(scans, "first-scan.osc"))

    # Export to OBJ.
    w.press("Export Scan")
    answer_file_dialog(w, "first-scan", "Save")
    obj = os.path.join(scans, "first-scan.obj")
    wait_for_file(w, obj, '"Export Scan" of "first-scan" as OBJ', timeout=120)
    w.settle(1)
    box = w.open_dialog()
    if box is not None:
        text, box = w.message()
        log("export message: " + text)
        w.answer(box, "OK")
    expect_status(w, "Export Scan", "OBJ File Export Completed")
    check_obj(obj)

    # Open the saved scan again.
    w.press("Open Scan")
    answer_file_dialog(w, "first-scan.osc", "Open")
    w.settle(2)
    expect_no_error_box(w, "Open Scan")
    expect_status(w, "Open Scan", ("points loaded", "Build Completed"))
    w.screenshot("guide-opened")
    check_model_shows(w, start_view, 'after "Open Scan"')
    if w.problems:
        raise Failure("\n".join(w.problems))


# Names, and words that Dutch spells as English does.
SAME_IN_DUTCH = {"Auto", "Camera", "Codec", "Contrast", "Credits", "Forum", "Help", "Histogram", "Info", "Scan",
                 "Status", "Stop", "Vert.", "Video"}


def is_word(text):
    """A caption a translator translates: letters, not a name, a number, a unit or a file type."""
    text = re.sub(r"[\s\d-]+$", "", text.strip()) or text.strip()  # "Contrast 0" reads as "Contrast"
    if text in SAME_IN_DUTCH or not re.search(r"[A-Za-z]{3,}", text):
        return False
    if re.fullmatch(r"[A-Z0-9 .,:x()/+-]+", text):  # OBJ, FFV1, 720 x 576, Z 1A
        return False
    return not text.startswith(("ORVAN", "Version ", "Synthetic Scanner"))


def top_tabs(w):
    """The page tabs of the tool area, in their order (Main, Camera, Player, ...)."""
    main = w.find("Main", (pyatspi.ROLE_PAGE_TAB,))
    return main.parent


def all_page_captions(w, tab_list):
    """{(page index, path): (role, caption)} of every showing control on every page, and of the
    menu bar and the status line as page -1."""
    pages = tab_list.parent
    found = {(-1, path): caption for path, caption in w.captions(w.frame, skip=pages).items()}
    count = tab_list.childCount
    for i in range(count):
        tab = tab_list.getChildAtIndex(i)
        if tab.getRole() != pyatspi.ROLE_PAGE_TAB or not showing(tab):
            continue
        w.tab(name_of(tab))
        if i == 0:
            w.screenshot("guide-main-" + ("english" if name_of(tab) == "Main" else "dutch"))
        for path, caption in w.captions(pages).items():
            found[(i, path)] = caption
    return found


def dutch(w):
    dismiss_start_note(w)
    # The Configure page shows while the video is on: the synthetic camera brings it.
    w.tab("Camera")
    w.choose("Device", "Synthetic Scanner")
    w.press("Video On")
    w.find("Video Off", BUTTON_ROLES, timeout=20)
    tabs = top_tabs(w)
    names = {i: name_of(t) for i, t in enumerate(children(tabs))}
    names[-1] = "menu bar or status line"
    english = all_page_captions(w, tabs)
    w.tab(name_of(tabs.getChildAtIndex(0)))
    w.choose("Language", "Nederlands")
    w.settle(1)
    expect_no_error_box(w, "Nederlands")
    log("tabs in Dutch: " + ", ".join(name_of(t) for t in children(tabs) if showing(t)))
    dutch = all_page_captions(w, tabs)
    compared = 0
    same = []
    for key, (role, text) in sorted(english.items()):
        if key not in dutch or not is_word(text):
            continue
        compared += 1
        if dutch[key][1] == text:
            same.append('%s: %s "%s"' % (names[key[0]], role, text))
    log("compared %d captions, %d stay English" % (compared, len(same)))
    if compared < 50:
        raise Failure("only %d captions were found to compare" % compared)
    if same:
        raise Failure("%d captions stay English in Dutch:\n  %s" % (len(same), "\n  ".join(sorted(set(same)))))


def main():
    scenario, program, work, shots = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    os.makedirs(home)
    w = Window(program, home, shots)
    try:
        w.start()
        {"first-scan": first_scan, "dutch": dutch}[scenario](w)
    except Failure:
        try:
            w.screenshot("failed-" + scenario)  # what the window showed when the step failed
        except Exception:
            pass
        raise
    finally:
        if w.unnamed:
            log("controls found only by their hint (no accessible name):\n  " + "\n  ".join(sorted(w.unnamed)))
        w.stop()
    log("%s: passed" % scenario)


if __name__ == "__main__":
    main_guard(main)
