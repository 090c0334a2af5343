// The save-file record as the .NET runtime sees it, for the interoperability test.
//   SaveInterop.exe read FILE     deserializes FILE with BinaryFormatter and prints the record
//   SaveInterop.exe write DIR     serializes the sample records into DIR and prints each one
// Records print one field per line ("coins=500", "chapters[2].unlockLevels=3", "Hele=null").
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class GameData {
    public bool isFirstTime;
    public bool isConsentAccept;
    public bool isUnlimitedAmmo;
    public int coins;
    public Chapters[] chapters;
    public int continuesDaysPlaying;
    public PlayerBike[] Bikes;
    public PlayerBike[] Cars;
    public PlayerBike[] Boats;
    public PlayerBike[] Trucks;
    public PlayerBike[] Hele;
    public PlayerGun[] Guns;
    public DateAndTime oldDate;
    public Character[] character;
}

[Serializable]
public class Chapters {
    public bool isUnlock;
    public int unlockLevels;
}

[Serializable]
public class PlayerBike {
    public bool isUnlock;
}

[Serializable]
public class PlayerGun {
    public bool isUnlock;
    public int Ammo;
}

[Serializable]
public class Character {
    public bool isUnlock;
}

[Serializable]
public class DateAndTime {
    public int year;
    public int month;
    public int day;
    public int hour;
    public int minute;
    public int second;
}

// Whatever library a file names, the classes are ours.
sealed class OwnClasses : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        Type t = Type.GetType(typeName);
        if (t == null) throw new SerializationException("unknown class " + typeName);
        return t;
    }
}

static class Program {
    static string B(bool b) { return b ? "true" : "false"; }

    static void List<T>(StringBuilder o, string name, T[] list, Action<StringBuilder, string, T> item) where T : class {
        if (list == null) { o.Append(name).Append("=null\n"); return; }
        o.Append(name).Append(".length=").Append(list.Length).Append('\n');
        for (int i = 0; i < list.Length; i++) {
            string at = name + "[" + i + "]";
            if (list[i] == null) o.Append(at).Append("=null\n");
            else item(o, at, list[i]);
        }
    }

    static void Bike(StringBuilder o, string at, PlayerBike b) { o.Append(at).Append(".isUnlock=").Append(B(b.isUnlock)).Append('\n'); }

    static string Dump(GameData d) {
        var o = new StringBuilder();
        o.Append("isFirstTime=").Append(B(d.isFirstTime)).Append('\n');
        o.Append("isConsentAccept=").Append(B(d.isConsentAccept)).Append('\n');
        o.Append("isUnlimitedAmmo=").Append(B(d.isUnlimitedAmmo)).Append('\n');
        o.Append("coins=").Append(d.coins).Append('\n');
        List(o, "chapters", d.chapters, (s, at, c) => {
            s.Append(at).Append(".isUnlock=").Append(B(c.isUnlock)).Append('\n');
            s.Append(at).Append(".unlockLevels=").Append(c.unlockLevels).Append('\n');
        });
        o.Append("continuesDaysPlaying=").Append(d.continuesDaysPlaying).Append('\n');
        List(o, "Bikes", d.Bikes, Bike);
        List(o, "Cars", d.Cars, Bike);
        List(o, "Boats", d.Boats, Bike);
        List(o, "Trucks", d.Trucks, Bike);
        List(o, "Hele", d.Hele, Bike);
        List(o, "Guns", d.Guns, (s, at, g) => {
            s.Append(at).Append(".isUnlock=").Append(B(g.isUnlock)).Append('\n');
            s.Append(at).Append(".Ammo=").Append(g.Ammo).Append('\n');
        });
        if (d.oldDate == null) o.Append("oldDate=null\n");
        else {
            DateAndTime t = d.oldDate;
            o.Append("oldDate=").Append(t.year).Append(' ').Append(t.month).Append(' ').Append(t.day).Append(' ')
             .Append(t.hour).Append(' ').Append(t.minute).Append(' ').Append(t.second).Append('\n');
        }
        List(o, "character", d.character, (s, at, c) => { s.Append(at).Append(".isUnlock=").Append(B(c.isUnlock)).Append('\n'); });
        return o.ToString();
    }

    static T[] Fill<T>(int n, Func<int, T> make) {
        var a = new T[n];
        for (int i = 0; i < n; i++) a[i] = make(i);
        return a;
    }

    static PlayerBike[] Vehicles(int unlocked) { return Fill(5, i => new PlayerBike { isUnlock = i < unlocked }); }

    static GameData Sample(int chapters, int seed) {
        return new GameData {
            isFirstTime = true,
            isConsentAccept = seed % 2 == 1,
            isUnlimitedAmmo = false,
            coins = 1000 * seed + 250,
            chapters = Fill(chapters, i => new Chapters { isUnlock = i == 0, unlockLevels = 1 + (i * seed) % 20 }),
            continuesDaysPlaying = seed,
            Bikes = Vehicles(1 + seed % 5),
            Cars = Vehicles(2),
            Boats = Vehicles(1),
            Trucks = Vehicles(3),
            Hele = Vehicles(1),
            Guns = Fill(7, i => new PlayerGun { isUnlock = i <= seed % 7, Ammo = 30 * i }),
            oldDate = new DateAndTime { year = 2024, month = 2, day = 29, hour = 23, minute = 59, second = seed },
            character = Fill(5, i => new Character { isUnlock = i == 0 || i == 4 }),
        };
    }

    static int Main(string[] args) {
        var formatter = new BinaryFormatter();
        formatter.Binder = new OwnClasses();
        if (args.Length == 2 && args[0] == "read") {
            using (var f = File.OpenRead(args[1])) {
                var d = (GameData)formatter.Deserialize(f);
                Console.Write(Dump(d));
            }
            return 0;
        }
        if (args.Length == 2 && args[0] == "write") {
            var records = new System.Collections.Generic.List<Tuple<string, GameData>>();
            records.Add(Tuple.Create("six", Sample(6, 3)));
            var four = Sample(4, 2);
            four.Trucks = null;
            four.Hele = null;
            records.Add(Tuple.Create("four", four));
            records.Add(Tuple.Create("five", Sample(5, 5)));
            var nulls = Sample(6, 4);
            nulls.Bikes = null;
            nulls.Guns = null;
            nulls.oldDate = null;
            nulls.chapters[2] = null;
            nulls.character[1] = null;
            nulls.character[2] = null;
            nulls.character[3] = null;
            records.Add(Tuple.Create("nulls", nulls));
            foreach (var r in records) {
                using (var f = File.Create(Path.Combine(args[1], r.Item1))) formatter.Serialize(f, r.Item2);
                File.WriteAllText(Path.Combine(args[1], r.Item1 + ".txt"), Dump(r.Item2));
            }
            return 0;
        }
        Console.Error.WriteLine("usage: SaveInterop.exe read FILE | write DIR");
        return 2;
    }
}
