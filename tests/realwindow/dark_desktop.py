"""A dark desktop colour scheme as KDE Plasma hands it to Qt programs (Breeze
Dark), without any KDE library: Qt's generic KDE theme reads `kdeglobals`
from the configuration folder when the session says it is KDE."""

import os
import tempfile

BREEZE_DARK = """\
[Colors:Window]
BackgroundNormal=49,54,59
BackgroundAlternate=35,38,41
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:Button]
BackgroundNormal=49,54,59
BackgroundAlternate=35,38,41
ForegroundNormal=239,240,241
ForegroundInactive=189,195,199

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
"""


class DarkDesktop:
    """A temporary configuration folder; `env` is what to add to a program's
    environment so that it starts under the dark scheme."""

    def __enter__(self):
        self._folder = tempfile.TemporaryDirectory()
        with open(os.path.join(self._folder.name, "kdeglobals"), "w") as config:
            config.write(BREEZE_DARK)
        self.env = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
                    "XDG_CONFIG_HOME": self._folder.name}
        return self

    def __exit__(self, *exc):
        self._folder.cleanup()
        return False
