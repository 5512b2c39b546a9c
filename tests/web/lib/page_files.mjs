// Changes to the page's start that only a benchmark makes: a file of the
// page's data replaced before the game reads it, and more command-line
// arguments. Both are added to the page's Module as it is made.
export async function beforeGameStarts(context, { replace = {}, args = [] } = {}) {
  await context.addInitScript(({ replace, args }) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.arguments = [...(module.arguments || []), ...args];
        module.preRun = [...(module.preRun || []), () => {
          // The data package is unpacked into the file system before the
          // game starts; the replacement waits for it.
          module.addRunDependency('replaced files');
          const write = () => {
            const names = Object.keys(replace);
            if (!names.every((name) => module.FS.analyzePath(name).exists)) {
              setTimeout(write, 5);
              return;
            }
            for (const name of names) module.FS.writeFile(name, replace[name]);
            module.removeRunDependency('replaced files');
          };
          write();
        }];
      },
    });
  }, { replace, args });
}
